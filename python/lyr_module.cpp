// The Python module `lyr`: the objects' computations on numpy arrays, built
// from the same cores as the modules, with the objects' attribute names and
// defaults. Results are float32, as the objects compute and send them.
//
// Bad input raises: where an object would post a console line and carry on
// with a replacement value, the module raises instead and changes nothing.
// Long analyses run with the GIL released; each instance takes one call at a
// time (a second thread waits for the first).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "average_core.h"
#include "centroid_core.h"
#include "distance_core.h"
#include "gaussian_core.h"
#include "rlg_core.h"
#include "smooth_core.h"
#include "spectrum_core.h"
#include "statistique_core.h"

namespace py = pybind11;

namespace {

// ---------------------------------------------------------------------------
// Arguments

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;
using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

std::string text(const py::handle& value) { return py::str(py::repr(value)); }

// A numeric array of any real dtype (or anything numpy turns into one),
// checked for its number of dimensions, as T: no copy when it already is a
// contiguous T array.
template <class T>
py::array_t<T, py::array::c_style | py::array::forcecast> numeric_array(const py::handle& value, const std::string& what,
                                                                       int min_dims, int max_dims) {
    py::array raw = py::array::ensure(value);
    if (!raw) {
        PyErr_Clear();
        throw py::type_error(what + " must be an array of numbers, got " + text(value));
    }
    const char kind = raw.dtype().kind();
    if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(what + " must hold real numbers, got dtype " + std::string(py::str(raw.dtype())));
    if (raw.ndim() < min_dims || raw.ndim() > max_dims) {
        const std::string want = min_dims == max_dims ? std::to_string(min_dims) : std::to_string(min_dims) + " or " +
                                                                                        std::to_string(max_dims);
        throw py::value_error(what + " must have " + want + " dimension" + (max_dims == 1 ? "" : "s") + ", got " +
                              std::to_string(raw.ndim()));
    }
    return py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(raw);
}

// A 1-D array from owned storage, without a copy.
template <class T>
py::array_t<T> owned_array(std::vector<T>&& values, std::vector<py::ssize_t> shape) {
    auto* held = new std::vector<T>(std::move(values));
    py::capsule owner(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(shape, held->data(), owner);
}

// A single integer (Python or numpy int or bool); arrays, which also convert
// to an index when they hold one element, are not.
bool is_integer(const py::handle& value) {
    return PyIndex_Check(value.ptr()) && !py::isinstance<py::array>(value);
}

// A single number (Python or numpy int or float), not an array.
bool is_number(const py::handle& value) {
    static const py::handle floating = py::object(py::module_::import("numpy").attr("floating")).release();
    return PyFloat_Check(value.ptr()) || is_integer(value) || py::isinstance(value, floating);
}

// An integer argument (Python int or numpy integer, not a float) within [low, high].
long long integer(const py::handle& value, const std::string& what, long long low, long long high) {
    if (!is_integer(value)) throw py::type_error(what + " must be an integer, got " + text(value));
    auto refuse = [&] {
        return py::value_error(what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                               ", got " + text(value));
    };
    long long v = 0;
    try {
        v = value.cast<long long>();
    } catch (const py::cast_error&) {  // beyond 64 bits
        throw refuse();
    }
    if (v < low || v > high) throw refuse();
    return v;
}

// A switch: 0 or 1 (False or True).
int32_t flag(const py::handle& value, const std::string& what) { return static_cast<int32_t>(integer(value, what, 0, 1)); }

// A real number (int or float), finite unless `nan_ok`.
double real(const py::handle& value, const std::string& what, bool finite = true) {
    if (!is_number(value))
        throw py::type_error(what + " must be a number, got " + text(value));
    const double v = value.cast<double>();
    if (finite && !std::isfinite(v)) throw py::value_error(what + " must be finite, got " + text(value));
    return v;
}

// Numbers as they cross an object's inlet: ints exactly, floats as the
// single-precision values a float atom holds.
double atom_number(const py::handle& value, const std::string& what) {
    const auto limit = std::numeric_limits<long long>::max();
    if (is_integer(value)) return static_cast<double>(integer(value, what, -limit - 1, limit));
    return static_cast<double>(static_cast<float>(real(value, what, false)));
}

DoubleArray atom_array(const py::handle& value, const std::string& what, int min_dims, int max_dims) {
    DoubleArray checked = numeric_array<double>(value, what, min_dims, max_dims);
    py::array original = py::array::ensure(value);
    if (original.dtype().kind() != 'f') return checked;
    DoubleArray out(std::vector<py::ssize_t>(checked.shape(), checked.shape() + checked.ndim()));
    std::transform(checked.data(), checked.data() + checked.size(), out.mutable_data(),
                   [](double v) { return static_cast<double>(static_cast<float>(v)); });
    return out;
}

double sample_rate(const py::handle& value, const char* owner) {
    const double sr = real(value, std::string(owner) + ": sr");
    if (sr < 1.0 || sr > 1e7) throw py::value_error(std::string(owner) + ": sr must be from 1 to 1e7 Hz, got " + text(value));
    return sr;
}

// Keyword attributes: refuses any name the object does not have.
void check_attributes(const py::kwargs& kwargs, const char* owner, std::initializer_list<const char*> names) {
    for (const auto& item : kwargs) {
        const std::string name = py::str(item.first);
        if (std::none_of(names.begin(), names.end(), [&](const char* n) { return name == n; })) {
            std::string known;
            for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + n;
            throw py::type_error(std::string(owner) + ": unknown attribute '" + name + "' (attributes: " + known + ")");
        }
    }
}

// Console lines of a core, kept for the exception that follows them.
struct Lines {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter() {
        return lyr::core::Reporter{[](void* context, const char* line) { static_cast<Lines*>(context)->lines.push_back(line); },
                                 this};
    }
    bool any() const { return !lines.empty(); }
    std::string joined() const {
        std::string all;
        for (const auto& l : lines) all += (all.empty() ? "" : "; ") + l;
        return all;
    }
};

// One call at a time on an instance whose calls release the GIL. The lock is
// waited for without the GIL, which its holder needs back to finish.
std::unique_lock<std::mutex> hold_instance(std::mutex& busy) {
    py::gil_scoped_release released;
    return std::unique_lock<std::mutex>(busy);
}

// The cores take at most INT32_MAX samples a call: longer arrays go in blocks.
constexpr int64_t kBlock = int64_t{1} << 16;

// The first write to each fresh page of a large output array takes a page
// fault, which on some machines (virtual ones above all) costs as much as the
// analysis that fills the array. While the analysis writes the array from its
// start, this maps its pages from the end backwards on another thread, until
// it meets the writer's `written` mark or is stopped. MADV_POPULATE_WRITE maps
// a page as a write would but leaves its contents alone, so the two threads
// never disturb each other's values (nor would it harm a block the writer had
// given back). Where the kernel cannot, nothing is done.
class PagesFromEnd {
public:
    PagesFromEnd(void* data, std::size_t bytes, const std::atomic<std::size_t>& written) {
#if defined(MADV_POPULATE_WRITE)
        constexpr std::size_t kEnough = std::size_t{16} << 20;  // smaller arrays are not worth a thread
        if (bytes < kEnough) return;
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(data);
        const std::uintptr_t first = (start + page - 1) / page * page;
        const std::uintptr_t end = (start + bytes) / page * page;
        try {
            thread_ = std::thread([this, start, first, end, &written] {
                constexpr std::uintptr_t kStep = std::uintptr_t{1} << 20;
                for (std::uintptr_t top = end; top > first && !stop_.load(std::memory_order_relaxed);) {
                    const std::uintptr_t bottom = top - first > kStep ? top - kStep : first;
                    if (bottom < start + written.load(std::memory_order_relaxed)) return;
                    if (madvise(reinterpret_cast<void*>(bottom), top - bottom, MADV_POPULATE_WRITE) != 0) return;
                    top = bottom;
                }
            });
        } catch (const std::system_error&) {
            // No thread to be had: the writer faults every page itself.
        }
#else
        (void)data, (void)bytes, (void)written;
#endif
    }
    ~PagesFromEnd() {
        stop_.store(true, std::memory_order_relaxed);
        if (thread_.joinable()) thread_.join();
    }
    PagesFromEnd(const PagesFromEnd&) = delete;
    PagesFromEnd& operator=(const PagesFromEnd&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// ---------------------------------------------------------------------------
// lyr.spectrum~

constexpr const char* kSpectrum = "lyr.Spectrum";

class Spectrum {
public:
    Spectrum(const py::handle& sr, const py::handle& window, const py::handle& overlap, const py::kwargs& kwargs) {
        check_attributes(kwargs, kSpectrum, {"logamp", "logfreq", "domain", "smooth", "resize", "interval", "vector_size"});
        const double rate = sample_rate(sr, kSpectrum);
        const auto w = integer(window, "lyr.Spectrum: window", 1, std::numeric_limits<int32_t>::max());
        const auto o = integer(overlap, "lyr.Spectrum: overlap", 1, std::numeric_limits<int32_t>::max());
        Lines lines;
        if (!lyr::spectrum::spectrum_open(core_, static_cast<int32_t>(w), static_cast<int32_t>(o), rate, {},
                                          lines.reporter()) ||
            lines.any()) {
            const bool memory = core_.frames == nullptr;
            lyr::spectrum::spectrum_close(core_);
            if (memory && !lines.lines.empty() && lines.lines.back() == lyr::spectrum::kNoMemoryMessage)
                throw std::bad_alloc();
            throw py::value_error("lyr.Spectrum: window " + std::to_string(w) + " with overlap " + std::to_string(o) +
                                  " is refused (window: an even number from 2 to 16384; window x overlap: at most "
                                  "4194304 samples): " + lines.joined());
        }
        sample_rate_ = rate;
        core_.report = lyr::core::Reporter{};  // after construction every check is made here, before the core sees it
        for (const auto& item : kwargs) set(py::str(item.first), item.second);
    }
    ~Spectrum() { lyr::spectrum::spectrum_close(core_); }

    void set(const std::string& name, const py::handle& value) {
        auto hold = hold_instance(busy_);
        const std::string what = std::string(kSpectrum) + ": " + name;
        if (name == "logamp") logamp_ = flag(value, what);
        else if (name == "logfreq") settings_.logfreq = flag(value, what);
        else if (name == "resize") settings_.resize = flag(value, what);
        else if (name == "smooth") settings_.smooth = static_cast<int32_t>(integer(value, what, 1, std::numeric_limits<int32_t>::max()));
        else if (name == "interval") set_interval(value);
        else if (name == "vector_size") set_vector_size(value);
        else if (name == "domain") set_domain(value);
        else throw py::type_error(std::string(kSpectrum) + ": unknown attribute '" + name + "'");
    }

    // Rows of the lists sent while these samples went through.
    py::array_t<float> process(const py::handle& x) {
        FloatArray samples = numeric_array<float>(x, "lyr.Spectrum: the signal", 1, 1);
        auto hold = hold_instance(busy_);
        Rows rows;
        rows.width = width();
        // Room for every list these samples can complete (each frame completes
        // one a window), taken at once: growing a large block copies it and
        // faults its pages in again.
        const auto n = static_cast<std::size_t>(samples.shape(0));
        const auto window = static_cast<std::size_t>(core_.window_size);
        rows.values.reserve(static_cast<std::size_t>(core_.overlap) * (n / window + 2) * rows.width);
        {
            py::gil_scoped_release released;
            PagesFromEnd pages(rows.values.data(), rows.values.capacity() * sizeof(float), rows.written);
            feed(samples.data(), samples.shape(0), rows);
        }
        const auto count = static_cast<py::ssize_t>(rows.width ? rows.values.size() / rows.width : rows.count);
        return owned_array(std::move(rows.values), {count, static_cast<py::ssize_t>(rows.width)});
    }

    py::tuple domain() const { return py::make_tuple(core_.domain[0], core_.domain[1]); }
    py::tuple bins() const {
        const auto b = lyr::spectrum::spectrum_bins(core_);
        return py::make_tuple(b.low, b.high);
    }
    int32_t logamp() const { return logamp_; }
    int32_t logfreq() const { return settings_.logfreq; }
    int32_t smooth() const { return settings_.smooth; }
    int32_t resize() const { return settings_.resize; }
    py::object interval() const { return interval_ ? py::object(py::int_(*interval_)) : py::object(py::none()); }
    int32_t vector_size() const { return vector_size_; }
    int32_t window() const { return core_.window_size; }
    int32_t overlap() const { return core_.overlap; }
    double sr() const { return sample_rate_; }

private:
    struct Rows {
        std::vector<float> values;
        std::size_t width = 0;
        std::size_t count = 0;  // rows, counted also when they are empty
        std::atomic<std::size_t> written{0};  // bytes of `values`
    };

    // The length of every list this call sends: the domain's bins, or 256 resized.
    std::size_t width() const {
        const int32_t count = lyr::spectrum::spectrum_bins(core_).count();
        return static_cast<std::size_t>(settings_.resize == 1 && count > 0 ? lyr::spectrum::kResizeLength : count);
    }

    void set_interval(const py::handle& value) {
        // A new interval takes effect after the next tick, as the object's does; the
        // way of polling (the clock or every frame) is chosen before the first samples.
        if (fed_ != 0 && value.is_none() != !interval_)
            throw py::value_error("lyr.Spectrum: interval switches between None and a number before the first samples");
        if (value.is_none()) {
            interval_.reset();
            return;
        }
        interval_ = static_cast<int32_t>(integer(value, "lyr.Spectrum: interval", lyr::spectrum::kMinInterval,
                                                 lyr::spectrum::kMaxInterval));
    }

    void set_vector_size(const py::handle& value) {
        if (fed_ != 0) throw py::value_error("lyr.Spectrum: vector_size is set before the first samples");
        vector_size_ = static_cast<int32_t>(integer(value, "lyr.Spectrum: vector_size", 1, 1048576));
    }

    // The domain is set at creation: every list of an instance has one length.
    void set_domain(const py::handle& value) {
        if (fed_ != 0) throw py::value_error("lyr.Spectrum: domain is set at creation");
        py::sequence edges;
        if (!py::isinstance<py::sequence>(value) || py::len(value) != 2)
            throw py::type_error("lyr.Spectrum: domain must be (low, high) in Hz, got " + text(value));
        edges = py::reinterpret_borrow<py::sequence>(value);
        const auto low = static_cast<float>(real(edges[0], "lyr.Spectrum: domain low edge", false));
        const auto high = static_cast<float>(real(edges[1], "lyr.Spectrum: domain high edge", false));
        // The core's own checks decide; a refused domain is put back as it was.
        const float before[2] = {core_.domain[0], core_.domain[1]};
        Lines lines;
        core_.report = lines.reporter();
        lyr::spectrum::spectrum_set_domain(core_, low, high);
        core_.report = lyr::core::Reporter{};
        if (lines.any()) {
            lyr::spectrum::spectrum_set_domain(core_, before[0], before[1]);
            throw py::value_error("lyr.Spectrum: domain (" + std::to_string(low) + ", " + std::to_string(high) +
                                  ") is refused (0 <= low <= sr/2 - 1, low <= high <= sr/2): " + lines.joined());
        }
    }

    static void take_list(void* context, int32_t, const float* values, int32_t count) {
        auto* rows = static_cast<Rows*>(context);
        rows->values.insert(rows->values.end(), values, values + count);
        ++rows->count;
        rows->written.store(rows->values.size() * sizeof(float), std::memory_order_relaxed);
    }

    void poll(Rows& rows) { lyr::spectrum::spectrum_poll(core_, settings_, take_list, &rows); }

    void analyse(const float* samples, int64_t n) {
        for (int64_t done = 0; done < n; done += kBlock) {
            const auto count = static_cast<int32_t>(std::min(kBlock, n - done));
            lyr::spectrum::spectrum_process(core_, samples + done, count, logamp_);
        }
        fed_ += n;
    }

    // The samples the host runs before a clock due at `due` ms fires: whole
    // vectors, those that start before it (a clock fires before a vector that
    // starts at its time), with the host's own arithmetic for vector times.
    int64_t samples_before(double due) const {
        constexpr double epsilon = 1e-9;
        auto time = [&](int64_t j) { return static_cast<double>(j) * vector_size_ * 1000.0 / sample_rate_; };
        auto j = static_cast<int64_t>(std::max(0.0, std::floor(due * sample_rate_ / (1000.0 * vector_size_)) - 2.0));
        while (j > 0 && due <= time(j - 1) + epsilon) --j;
        while (!(due <= time(j) + epsilon)) ++j;
        return j * vector_size_;
    }

    void feed(const float* samples, int64_t n, Rows& rows) {
        int64_t done = 0;
        if (interval_) {
            // The object's clock: first after 10 ms, then every interval after each tick.
            for (;;) {
                const int64_t tick = samples_before(due_);
                if (tick - fed_ > n - done) break;
                const int64_t take = std::max<int64_t>(tick - fed_, 0);
                analyse(samples + done, take);
                done += take;
                poll(rows);
                due_ += *interval_;
            }
            analyse(samples + done, n - done);
            return;
        }
        // After every frame: feed up to the sample where the next list completes, then poll.
        while (done < n) {
            const int64_t next = lyr::spectrum::spectrum_samples_to_list(core_);
            const int64_t take = std::min(next, n - done);
            analyse(samples + done, take);
            done += take;
            if (take == next) poll(rows);
        }
    }

    lyr::spectrum::Spectrum core_;
    lyr::spectrum::PollSettings settings_;
    int32_t logamp_ = 1;
    std::optional<int32_t> interval_;
    int32_t vector_size_ = 64;
    double sample_rate_ = 0.0;
    int64_t fed_ = 0;                                      // samples analysed so far
    double due_ = lyr::spectrum::kFirstTickDelay;          // ms: the clock's next tick
    std::mutex busy_;
};

// ---------------------------------------------------------------------------
// lyr.centroid~

class Centroid {
public:
    Centroid(const py::handle& sr, const py::handle& window, const py::handle& overlap, const py::handle& logamp) {
        const double rate = sample_rate(sr, "lyr.Centroid");
        const auto w = integer(window, "lyr.Centroid: window", 1, std::numeric_limits<int32_t>::max());
        const auto o = integer(overlap, "lyr.Centroid: overlap", 1, lyr::centroid::kMaxOverlap);
        set_logamp(logamp);
        Lines lines;
        lyr::centroid::setup(core_, w, o, {}, lines.reporter());
        core_.reporter = lyr::core::Reporter{};
        if (lines.any()) {
            lyr::centroid::release(core_);
            if (lines.lines.back() == lyr::centroid::kNoMemoryMessage) throw std::bad_alloc();
            throw py::value_error("lyr.Centroid: window " + std::to_string(w) + " with overlap " + std::to_string(o) +
                                  " is refused (window: an even number from 2; window x overlap: at most 4194304 "
                                  "samples): " + lines.joined());
        }
        core_.sample_rate.store(static_cast<float>(rate), std::memory_order_relaxed);
        core_.pass_sink = take_pass;
        sample_rate_ = rate;
    }
    ~Centroid() { lyr::centroid::release(core_); }

    // The output signal of these samples, and the centroid of every frame that
    // completed in them with the sample (counted from the first ever given)
    // where it first holds.
    // With `keep_signal` false the signal is left out (None): only the frames'
    // values are kept, and memory stays flat however long the input.
    py::tuple process(const py::handle& x, bool keep_signal) {
        FloatArray samples = numeric_array<float>(x, "lyr.Centroid: the signal", 1, 1);
        auto hold = hold_instance(busy_);
        const int64_t n = samples.shape(0);
        py::object signal = py::none();
        std::vector<float> scratch;
        float* out = nullptr;
        if (keep_signal) {
            py::array_t<float> whole(static_cast<py::ssize_t>(n));
            out = whole.mutable_data();
            signal = whole;
        } else {
            scratch.resize(static_cast<std::size_t>(std::min(kBlock, n)));
        }
        Passes passes;
        const auto hop = static_cast<std::size_t>(std::max(1, core_.window_size / core_.overlap));
        passes.values.reserve(static_cast<std::size_t>(n) / hop + static_cast<std::size_t>(core_.overlap) + 1);
        passes.samples.reserve(passes.values.capacity());
        {
            py::gil_scoped_release released;
            std::atomic<std::size_t> written{0};  // bytes of `out`
            PagesFromEnd pages(out, out ? static_cast<std::size_t>(n) * sizeof(float) : 0, written);
            for (int64_t done = 0; done < n; done += kBlock) {
                const auto count = static_cast<int32_t>(std::min(kBlock, n - done));
                passes.offset = fed_ + done;
                core_.pass_context = &passes;
                lyr::centroid::process(core_, samples.data() + done, out ? out + done : scratch.data(), count);
                core_.pass_context = nullptr;
                written.store(static_cast<std::size_t>(done + count) * sizeof(float), std::memory_order_relaxed);
            }
            fed_ += n;
        }
        const auto frames = static_cast<py::ssize_t>(passes.values.size());
        return py::make_tuple(signal,
                              owned_array(std::move(passes.values), {frames}),
                              owned_array(std::move(passes.samples), {frames}));
    }

    int32_t logamp() const { return static_cast<int32_t>(core_.logamp.load(std::memory_order_relaxed)); }
    void set_logamp(const py::handle& value) { core_.logamp.store(flag(value, "lyr.Centroid: logamp"), std::memory_order_relaxed); }
    int32_t window() const { return core_.window_size; }
    int32_t overlap() const { return core_.overlap; }
    double sr() const { return sample_rate_; }

private:
    struct Passes {
        int64_t offset = 0;  // of the current process() block
        std::vector<float> values;
        std::vector<int64_t> samples;
    };
    static void take_pass(void* context, int32_t sample, float centroid) {
        auto* passes = static_cast<Passes*>(context);
        passes->values.push_back(centroid);
        passes->samples.push_back(passes->offset + sample);
    }

    lyr::centroid::Centroid core_;
    double sample_rate_ = 0.0;
    int64_t fed_ = 0;
    std::mutex busy_;
};

// ---------------------------------------------------------------------------
// lyr.average and lyr.smooth: one stream per input kind and list length

// What reaches the inlet: an int, a float (taken in single precision, as the
// object's float atom holds it) or a list.
struct Input {
    char kind = 0;  // 'i', 'f' or 'l'
    std::vector<double> values;
};

Input element_input(const py::handle& value, const char* owner) {
    if (is_integer(value)) {
        const auto limit = std::numeric_limits<long long>::max();
        return {'i', {static_cast<double>(integer(value, std::string(owner) + ": an int", -limit - 1, limit))}};
    }
    if (is_number(value))
        return {'f', {static_cast<double>(static_cast<float>(value.cast<double>()))}};
    DoubleArray list = atom_array(value, std::string(owner) + ": the input", 1, 1);
    if (list.shape(0) > std::numeric_limits<short>::max())
        throw py::value_error(std::string(owner) + ": a list has at most 32767 elements, got " +
                              std::to_string(list.shape(0)));
    return {'l', std::vector<double>(list.data(), list.data() + list.shape(0))};
}

// The stream state shared by the element-wise objects around their core state:
// a new length takes a new zeroed state and restarts, a new kind restarts.
template <class State>
struct ElementStream {
    State state;
    int n = 0;
    int32_t count = 0;
    char kind = 0;
    std::vector<float> last;  // the last result

    ~ElementStream() { release(state, lyr::core::Allocator{}); }

    void enter(const Input& input) {
        const int length = static_cast<int>(input.values.size());
        if (length != n) {
            State fresh;
            Lines lines;
            if (!allocate(fresh, length, 0, lyr::core::Allocator{}, lines.reporter())) throw std::bad_alloc();
            release(state, lyr::core::Allocator{});
            state = fresh;
            n = length;
            count = 0;
            last.assign(static_cast<std::size_t>(n), 0.0f);
        }
        if (kind != input.kind) count = 0;
        kind = input.kind;
        for (int i = 0; i < n; ++i) state.buffers.input[i] = {input.values[static_cast<std::size_t>(i)], true};
    }
};

py::array_t<float> float_row(const std::vector<float>& values) {
    return py::array_t<float>(static_cast<py::ssize_t>(values.size()), values.data());
}

// What lyr.average and lyr.smooth share around their own step: the input, the
// last result and "clear". Calls keep the GIL, which orders them.
template <class Object, class State>
class ElementObject {
public:
    py::array_t<float> input(const py::handle& value) {
        run(element_input(value, Object::kName));
        return float_row(stream_.last);
    }
    void run(const Input& in) {
        stream_.enter(in);
        static_cast<Object*>(this)->step(stream_);
    }
    const std::vector<float>& last_values() const { return stream_.last; }
    py::object last() const { return stream_.count != 0 ? py::object(float_row(stream_.last)) : py::object(py::none()); }
    void clear() { stream_.count = 0; }

protected:
    ElementStream<State> stream_;
};

class Average : public ElementObject<Average, lyr::average::History> {
public:
    static constexpr const char* kName = "lyr.Average";
    Average(const py::handle& size, const py::handle& mode) {
        set_size(size);
        set_mode(mode);
    }
    void step(ElementStream<lyr::average::History>& s) {
        const int w = lyr::average::window(s.count, size_);
        lyr::average::push(s.state, s.n, size_);
        lyr::average::compute_means(s.state, s.n, w, mode_);
        for (int i = 0; i < s.n; ++i) s.last[static_cast<std::size_t>(i)] = static_cast<float>(s.state.mean[i]);
        s.count = lyr::average::advance(s.count, size_);
    }
    int32_t size() const { return size_; }
    int32_t mode() const { return mode_; }
    void set_size(const py::handle& v) { size_ = static_cast<int32_t>(integer(v, "lyr.Average: size", 1, lyr::average::capacity)); }
    void set_mode(const py::handle& v) { mode_ = static_cast<int32_t>(integer(v, "lyr.Average: mode", 0, 3)); }

private:
    int32_t size_ = 10;
    int32_t mode_ = 0;
};

class Smooth : public ElementObject<Smooth, lyr::smooth::State> {
public:
    static constexpr const char* kName = "lyr.Smooth";
    explicit Smooth(const py::handle& size) { set_size(size); }
    void step(ElementStream<lyr::smooth::State>& s) {
        lyr::smooth::step(s.state, s.n, s.count == 0, lyr::smooth::fraction(size_));
        for (int i = 0; i < s.n; ++i) s.last[static_cast<std::size_t>(i)] = static_cast<float>(s.state.value[i]);
        if (s.count < std::numeric_limits<int32_t>::max()) ++s.count;
    }
    int32_t size() const { return size_; }
    void set_size(const py::handle& v) {
        size_ = static_cast<int32_t>(integer(v, "lyr.Smooth: size", 1, std::numeric_limits<int32_t>::max()));
    }

private:
    int32_t size_ = 10;
};

// A sequence of inputs through a fresh instance: a 1-D array is a stream of
// numbers (ints for an integer dtype, else floats), a 2-D array a stream of lists.
template <class Object>
py::array_t<float> run_stream(Object& object, const py::handle& values, const char* owner) {
    py::array raw = atom_array(values, std::string(owner) + ": values", 1, 2);
    py::array original = py::array::ensure(values);
    const bool integers = original && (original.dtype().kind() == 'i' || original.dtype().kind() == 'u' ||
                                       original.dtype().kind() == 'b');
    DoubleArray v = DoubleArray::ensure(raw);
    const py::ssize_t rows = v.shape(0);
    const py::ssize_t width = v.ndim() == 2 ? v.shape(1) : 1;
    if (v.ndim() == 2 && width > std::numeric_limits<short>::max())
        throw py::value_error(std::string(owner) + ": a list has at most 32767 elements, got " + std::to_string(width));
    std::vector<float> out(static_cast<std::size_t>(rows * width));
    {
        py::gil_scoped_release released;
        Input in;
        for (py::ssize_t r = 0; r < rows; ++r) {
            const double* row = v.data() + r * width;
            if (v.ndim() == 2) {
                in = {'l', std::vector<double>(row, row + width)};
            } else if (integers) {
                in = {'i', {row[0]}};
            } else {
                in = {'f', {static_cast<double>(static_cast<float>(row[0]))}};
            }
            object.run(in);
            std::copy_n(object.last_values().data(), width, out.data() + r * width);
        }
    }
    if (v.ndim() == 2) return owned_array(std::move(out), {rows, width});
    return owned_array(std::move(out), {rows});
}

// ---------------------------------------------------------------------------
// lyr.distance

class Distance {
public:
    Distance(const py::handle& mode, const py::handle& useweights) : distance_({}, {}, lines_.reporter()) {
        set_mode(mode);
        set_useweights(useweights);
    }

    void store(const py::handle& key, const py::handle& values) {
        const auto k = integer(key, "lyr.Distance: key", 1, lyr::distance::kSlots);
        DoubleArray v = list(values, "lyr.Distance: values");
        lines_.lines.clear();
        const auto result = distance_.store(lyr::core::Value::integer(static_cast<double>(k)), view(v));
        if (result == lyr::distance::StoreResult::no_memory) throw std::bad_alloc();
        if (result != lyr::distance::StoreResult::stored)
            throw py::value_error("lyr.Distance: nothing stored: " + lines_.joined());
    }
    void clear() { distance_.clear(); }
    void weights(const py::handle& values) {
        DoubleArray v = list(values, "lyr.Distance: weights");
        distance_.take_weights(view(v));
        lines_.lines.clear();
    }

    // The key of the closest reference, its values as stored and the distances
    // to every key up to the highest stored (-1 for an empty key); None while
    // nothing is stored or when no distance is a number. A number sets every
    // input element; no input matches the input in force again.
    py::object match(const py::handle& input) {
        bool computed = false;
        if (input.is_none()) {
            computed = distance_.bang();
        } else if (is_number(input)) {
            computed = distance_.take_float(atom_number(input, "lyr.Distance: input"));
        } else {
            DoubleArray v = list(input, "lyr.Distance: input");
            computed = distance_.take_list(view(v));
        }
        lines_.lines.clear();
        if (!computed || distance_.key() == 0) return py::none();
        const auto stored = distance_.values();
        py::array_t<float> values(static_cast<py::ssize_t>(stored.size()));
        for (std::size_t i = 0; i < stored.size(); ++i) values.mutable_data()[i] = static_cast<float>(stored[i].number);
        const auto d = distance_.distances();
        py::array_t<float> distances(static_cast<py::ssize_t>(d.size()));
        for (std::size_t j = 0; j < d.size(); ++j) distances.mutable_data()[j] = static_cast<float>(d[j]);
        return py::make_tuple(distance_.key(), values, distances);
    }

    int32_t mode() const { return distance_.mode(); }
    // Setting the mode, even to the one in force, sets the order to mode + 1.
    void set_mode(const py::handle& v) { distance_.set_mode(integer(v, "lyr.Distance: mode", 0, 2)); }
    int32_t order() const { return distance_.order(); }
    void set_order(const py::handle& v) {
        if (!distance_.set_order(integer(v, "lyr.Distance: order", 1, std::numeric_limits<int32_t>::max())))
            throw py::value_error("lyr.Distance: the order is set in Minkowski mode (mode=2) only");
    }
    int32_t useweights() const { return distance_.useweights(); }
    void set_useweights(const py::handle& v) { distance_.set_useweights(flag(v, "lyr.Distance: useweights")); }
    int count() const { return distance_.count(); }

private:
    // A list of numbers as the object's float atoms hold them.
    static DoubleArray list(const py::handle& values, const std::string& what) {
        DoubleArray v = atom_array(values, what, 1, 1);
        if (v.shape(0) == 0) throw py::value_error(what + " must not be empty");
        if (v.shape(0) > std::numeric_limits<short>::max())
            throw py::value_error(what + ": a list has at most 32767 elements, got " + std::to_string(v.shape(0)));
        return v;
    }
    static lyr::core::Values view(const DoubleArray& v) {
        return {v.data(), static_cast<std::size_t>(v.shape(0)), sizeof(double),
                [](const void* p) { return lyr::core::Value::real(*static_cast<const double*>(p)); }};
    }

    Lines lines_;
    lyr::distance::Distance distance_;
};

// ---------------------------------------------------------------------------
// lyr.statistic, lyr.gaussian

py::array_t<float> statistic(const py::handle& values) {
    lyr::statistic::Statistics result;
    py::array original = py::array::ensure(values);
    if (original && original.dtype().is(py::dtype::of<float>()) && original.ndim() == 1) {
        FloatArray v = FloatArray::ensure(original);  // a copy only when not contiguous
        py::gil_scoped_release released;
        result = lyr::statistic::statistique_compute(v.data(), static_cast<std::size_t>(v.shape(0)));
    } else {
        DoubleArray v = numeric_array<double>(values, "lyr.statistic: values", 1, 1);
        py::gil_scoped_release released;
        const double* data = v.data();
        const auto n = static_cast<std::size_t>(v.shape(0));
        auto each = [data, n](auto&& visit) {
            for (std::size_t i = 0; i < n; ++i) visit(static_cast<float>(data[i]));
        };
        result = lyr::statistic::statistique_compute_each(each, n);
    }
    return py::array_t<float>(static_cast<py::ssize_t>(result.size()), result.data());
}

float deviation_argument(const py::handle& deviation) {
    const double d = real(deviation, "lyr.gaussian: deviation", false);
    if (!lyr::gaussian::gaussian_deviation_valid(d))
        throw py::value_error("lyr.gaussian: deviation must be above 0 in single precision, got " + text(deviation));
    return static_cast<float>(d);
}

py::object gaussian(const py::handle& x, const py::handle& deviation, const py::handle& expectation) {
    const float sigma = deviation_argument(deviation);
    const auto mu = static_cast<float>(real(expectation, "lyr.gaussian: expectation", false));
    if (is_number(x))
        return py::float_(lyr::gaussian::gaussian_density(atom_number(x, "lyr.gaussian: x"), sigma, mu));
    DoubleArray v = atom_array(x, "lyr.gaussian: x", 0, 32);
    py::array_t<float> out(std::vector<py::ssize_t>(v.shape(), v.shape() + v.ndim()));
    const double* in = v.data();
    float* o = out.mutable_data();
    const auto n = v.size();
    {
        py::gil_scoped_release released;
        for (py::ssize_t i = 0; i < n; ++i) o[i] = lyr::gaussian::gaussian_density(in[i], sigma, mu);
    }
    return out;
}

float fwhm(const py::handle& deviation) { return lyr::gaussian::gaussian_fwhm(deviation_argument(deviation)); }

// ---------------------------------------------------------------------------
// lyr.rlg

class Rlg {
public:
    Rlg(const py::handle& seed, const py::handle& size, const py::handle& mode) : rlg_({}, {}, lines_.reporter()) {
        set_seed(seed);
        set_size(size);
        set_mode(mode);
    }
    // "seed N" for N other than 0 gives a reproducible sequence; None or 0 the time of day.
    void set_seed(const py::handle& seed) {
        rlg_.seed(seed.is_none() ? 0
                                 : integer(seed, "lyr.Rlg: seed", std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    }
    py::array bang() {
        lines_.lines.clear();
        if (!rlg_.bang()) throw std::bad_alloc();
        const auto n = static_cast<py::ssize_t>(rlg_.count());
        if (!rlg_.integers_out()) return py::array_t<float>(n, rlg_.values().data());
        return py::array_t<int32_t>(n, rlg_.integers().data());
    }
    void minimum(const py::handle& v) { bounds(lyr::rlg::Bounds::minima, v, "lyr.Rlg: minimum"); }
    void maximum(const py::handle& v) { bounds(lyr::rlg::Bounds::maxima, v, "lyr.Rlg: maximum"); }
    int32_t size() const { return rlg_.size(); }
    void set_size(const py::handle& v) { rlg_.set_size(integer(v, "lyr.Rlg: size", 1, lyr::rlg::kCapacity)); }
    int32_t mode() const { return rlg_.mode(); }
    void set_mode(const py::handle& v) { rlg_.set_mode(flag(v, "lyr.Rlg: mode")); }

private:
    // A number sets every element; a list is stretched or thinned to the size.
    void bounds(lyr::rlg::Bounds which, const py::handle& v, const std::string& what) {
        if (is_number(v)) {
            rlg_.take_number(which, real(v, what, false));
            return;
        }
        DoubleArray list = numeric_array<double>(v, what, 1, 1);
        if (list.shape(0) == 0) throw py::value_error(what + " must not be empty");
        rlg_.take_list(which, {list.data(), static_cast<std::size_t>(list.shape(0)), sizeof(double), [](const void* p) {
                                   return lyr::core::Value::real(*static_cast<const double*>(p));
                               }});
    }

    Lines lines_;
    lyr::rlg::Rlg rlg_;
};

}  // namespace

namespace {

py::array_t<float> spectrum(const py::handle& x, const py::handle& sr, const py::handle& window, const py::handle& overlap,
                            const py::kwargs& attributes) {
    Spectrum analyser(sr, window, overlap, attributes);
    return analyser.process(x);
}

py::tuple centroid(const py::handle& x, const py::handle& sr, const py::handle& window, const py::handle& overlap,
                   const py::handle& logamp, bool signal) {
    Centroid analyser(sr, window, overlap, logamp);
    return analyser.process(x, signal);
}

constexpr const char* kModuleDoc = R"(The lyr analysis objects on numpy arrays.

The same computations as the lyr objects (the same cores), with their attribute
names as keyword arguments and their defaults; results are float32, bit for bit
what the objects send. Inputs are 1-D arrays or buffers of real numbers (float32
is read in place, other dtypes are converted once). Bad input raises TypeError
or ValueError; long analyses release the GIL.)";

constexpr const char* kSpectrumDoc = R"(Spectrum lists of a signal, as lyr.spectrum~ sends them.

spectrum(x, sr, window=1024, overlap=2, *, logamp=1, logfreq=0, domain=(0, sr/2),
         smooth=5, resize=0, interval=None, vector_size=64) -> float32 array (lists, length)

`overlap` frames of `window` samples (staggered by window/overlap) are transformed
when full; each completed frame gives a list of magnitudes (decibels with
logamp=1) of the bins of `domain`, warped (logfreq=1), smoothed over lists
(smooth) and resized to 256 (resize=1) when it is polled. By default every frame
is polled as it completes: one row per frame. With interval=MS the object's own
poll schedule is used instead (first poll at 10 ms, then every MS ms, between
vectors of `vector_size` samples), which can skip frames as the object does.
A frame's first list (before its second transform) is never sent.)";

constexpr const char* kCentroidDoc = R"(Spectral centroid of a signal, as lyr.centroid~ computes it.

centroid(x, sr, window=1024, overlap=2, logamp=0, *, signal=True) -> (signal, values, samples)

signal: the object's output for every input sample (float32, Hz; 0 until the
first frame completes), or None with signal=False. values: the centroid of every
completed frame (float32), and samples: the index (int64) of the sample where
each first holds in the signal. logamp=1 weighs the bins by their decibels
instead of their power.)";

}  // namespace

PYBIND11_MODULE(lyr, m) {
    m.doc() = kModuleDoc;
    m.attr("__version__") = LYR_VERSION;

    m.def("spectrum", &spectrum, kSpectrumDoc, py::arg("x"), py::arg("sr"), py::arg("window") = 1024,
          py::arg("overlap") = 2);
    py::class_<Spectrum>(m, "Spectrum", R"(lyr.spectrum~ chunk by chunk: process() gives the lists of each chunk.

Spectrum(sr, window=1024, overlap=2, *, logamp=1, logfreq=0, domain=(0, sr/2),
         smooth=5, resize=0, interval=None, vector_size=64)

Chunks of any length give the same rows as the whole signal at once. logamp,
logfreq, smooth, resize and interval may change between chunks (interval stays
None or a number); domain and vector_size are set at creation.)")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&, const py::kwargs&>(), py::arg("sr"),
             py::arg("window") = 1024, py::arg("overlap") = 2)
        .def("process", &Spectrum::process, py::arg("x"),
             "Analyses the next samples; returns the lists sent meanwhile, one row each (float32, 2-D).")
        .def_property("logamp", &Spectrum::logamp, [](Spectrum& s, py::handle v) { s.set("logamp", v); },
                      "1: magnitudes in decibels; 0: linear.")
        .def_property("logfreq", &Spectrum::logfreq, [](Spectrum& s, py::handle v) { s.set("logfreq", v); },
                      "1: logarithmic frequency warp of each list.")
        .def_property("smooth", &Spectrum::smooth, [](Spectrum& s, py::handle v) { s.set("smooth", v); },
                      "Smoothing span over successive lists (1: none).")
        .def_property("resize", &Spectrum::resize, [](Spectrum& s, py::handle v) { s.set("resize", v); },
                      "1: lists resized to 256 entries.")
        .def_property("interval", &Spectrum::interval, [](Spectrum& s, py::handle v) { s.set("interval", v); },
                      "Poll interval in ms (3 to 5000), or None to poll after every frame.")
        .def_property_readonly("domain", &Spectrum::domain, "Low and high edge in Hz.")
        .def_property_readonly("bins", &Spectrum::bins, "First bin of each list and the bin after its last.")
        .def_property_readonly("vector_size", &Spectrum::vector_size)
        .def_property_readonly("window", &Spectrum::window)
        .def_property_readonly("overlap", &Spectrum::overlap)
        .def_property_readonly("sr", &Spectrum::sr);

    m.def("centroid", &centroid, kCentroidDoc, py::arg("x"), py::arg("sr"), py::arg("window") = 1024,
          py::arg("overlap") = 2, py::arg("logamp") = 0, py::kw_only(), py::arg("signal") = true);
    py::class_<Centroid>(m, "Centroid", R"(lyr.centroid~ chunk by chunk.

Centroid(sr, window=1024, overlap=2, logamp=0); process(x) -> (signal, values,
samples) for each chunk, sample indices counted from the first chunk. Chunks of
any length give the same numbers as the whole signal at once.)")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&, const py::handle&>(), py::arg("sr"),
             py::arg("window") = 1024, py::arg("overlap") = 2, py::arg("logamp") = 0)
        .def("process", &Centroid::process, py::arg("x"), py::kw_only(), py::arg("signal") = true,
             "Analyses the next samples: (signal or None, values, samples).")
        .def_property("logamp", &Centroid::logamp, &Centroid::set_logamp, "1: decibel weights; 0: power weights.")
        .def_property_readonly("window", &Centroid::window)
        .def_property_readonly("overlap", &Centroid::overlap)
        .def_property_readonly("sr", &Centroid::sr);

    m.def("statistic", &statistic, py::arg("values"), R"(The eight statistics lyr.statistic sends for a list.

statistic(values) -> float32 array: minimum, maximum, mean, sample variance (1e-6
where exactly 0), standard deviation, standard error, skewness (adjusted
Fisher-Pearson), excess kurtosis; computed in single precision. NaN elements take
no part in the minimum and maximum; an empty list gives NaN everywhere.)");

    py::class_<Distance>(m, "Distance", R"(lyr.distance: up to 25 reference vectors under the keys 1 to 25.

Distance(mode=1, useweights=0). Every vector is stretched or thinned to 350
elements. mode: 0 Manhattan, 1 Euclidean, 2 Minkowski (with `order`); setting
the mode sets order to mode + 1. match(x) -> (key, values, distances) or None.)")
        .def(py::init<const py::handle&, const py::handle&>(), py::arg("mode") = 1, py::arg("useweights") = 0)
        .def("store", &Distance::store, py::arg("key"), py::arg("values"), "Stores a reference under key 1 to 25.")
        .def("clear", &Distance::clear, "Empties every key and resets the weights to 1.")
        .def("weights", &Distance::weights, py::arg("values"),
             "Element weights (stretched to 350, kept above 0, scaled to a mean of 1); used with useweights=1.")
        .def("match", &Distance::match, py::arg("x") = py::none(),
             "Compares an input (a list, or one number for every element; None: the input in force) with every "
             "reference: (closest key, its values as stored, distances to keys 1..highest with -1 for empty keys), "
             "or None while nothing is stored or when no distance is a number (a NaN distance never wins).")
        .def_property("mode", &Distance::mode, &Distance::set_mode)
        .def_property("order", &Distance::order, &Distance::set_order, "Exponent of the Minkowski metric (mode=2).")
        .def_property("useweights", &Distance::useweights, &Distance::set_useweights)
        .def_property_readonly("count", &Distance::count, "The highest stored key (0: none).");

    py::class_<Average>(m, "Average", R"(lyr.average: running mean of the last `size` inputs, element by element.

Average(size=10, mode=0); mode: 0 arithmetic, 1 geometric, 2 harmonic, 3
quadratic. input(x) takes an int, a float (in single precision, as the object's
float message) or a list, and returns the means (float32). A change of input kind
or list length restarts the window, as in the object.)")
        .def(py::init<const py::handle&, const py::handle&>(), py::arg("size") = 10, py::arg("mode") = 0)
        .def("input", &Average::input, py::arg("x"))
        .def("clear", &Average::clear, "Restarts the window.")
        .def_property_readonly("last", &Average::last, "The last result (what \"bang\" sends), or None.")
        .def_property("size", &Average::size, &Average::set_size)
        .def_property("mode", &Average::mode, &Average::set_mode);
    m.def(
        "average",
        [](const py::handle& values, const py::handle& size, const py::handle& mode) {
            Average a(size, mode);
            return run_stream(a, values, "lyr.average");
        },
        py::arg("values"), py::arg("size") = 10, py::arg("mode") = 0,
        R"(Running means of a stream through a fresh lyr.average: a 1-D array is a stream of
numbers (ints for an integer dtype, else floats), a 2-D array a stream of lists
(one per row). Returns the means, float32, in the shape of `values`.)");

    py::class_<Smooth>(m, "Smooth", R"(lyr.smooth: exponential smoothing by 2 / (size + 1), element by element.

Smooth(size=10). input(x) as for Average; the first input of a stream passes
unchanged and seeds the smoothing.)")
        .def(py::init<const py::handle&>(), py::arg("size") = 10)
        .def("input", &Smooth::input, py::arg("x"))
        .def("clear", &Smooth::clear, "Restarts the smoothing.")
        .def_property_readonly("last", &Smooth::last, "The last result (what \"bang\" sends), or None.")
        .def_property("size", &Smooth::size, &Smooth::set_size);
    m.def(
        "smooth",
        [](const py::handle& values, const py::handle& size) {
            Smooth s(size);
            return run_stream(s, values, "lyr.smooth");
        },
        py::arg("values"), py::arg("size") = 10,
        "Smoothed values of a stream through a fresh lyr.smooth (1-D: numbers, 2-D: lists), float32.");

    m.def("gaussian", &gaussian, py::arg("x"), py::arg("deviation") = 1.0, py::arg("expectation") = 0.0,
          R"(The normal density lyr.gaussian sends for each x (float32; a number gives a float).

The deviation must be above 0 once in single precision.)");
    m.def("fwhm", &fwhm, py::arg("deviation") = 1.0,
          "Full width at half maximum, 2 sqrt(2 ln 2) deviation, as lyr.gaussian sends it.");

    py::class_<Rlg>(m, "Rlg", R"(lyr.rlg: lists of random numbers, each between its element's bounds.

Rlg(seed=None, size=10, mode=0). The same nonzero seed gives the same lists;
None (or 0) seeds from the time of day. bang() draws a list: int32 with mode=0,
float32 with mode=1. Bounds start at 0 and 10.)")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&>(), py::arg("seed") = py::none(),
             py::arg("size") = 10, py::arg("mode") = 0)
        .def("bang", &Rlg::bang, "Draws a list of `size` elements.")
        .def("seed", &Rlg::set_seed, py::arg("seed"), "Reseeds: nonzero reproducible, None or 0 time of day.")
        .def("minimum", &Rlg::minimum, py::arg("x"),
             "Lower bounds: one number for every element, or a list stretched or thinned to `size` elements.")
        .def("maximum", &Rlg::maximum, py::arg("x"), "Upper bounds, as minimum().")
        .def_property("size", &Rlg::size, &Rlg::set_size)
        .def_property("mode", &Rlg::mode, &Rlg::set_mode);
}
