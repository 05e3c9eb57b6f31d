// The extension `lyr._lyr` under the Python package lyr (python/lyr, which
// gives every callable its signature, documentation and result type): the
// objects' computations on numpy arrays, built from the same cores as the
// modules, with the objects' attribute names and defaults. Results are float32,
// as the objects compute and send them.
//
// Bad input raises: where an object would post a console line and carry on
// with a replacement value, the module raises instead and changes nothing.
// Long analyses run with the GIL released, on the calling thread alone; each
// instance takes one call at a time (a second thread waits for the first).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// An array that a call writes its results into (numpy's out=): float32,
// C-contiguous and writeable with `dims` dimensions, used as it is (never a copy).
py::array_t<float> out_array(const py::handle& value, const std::string& what, int dims) {
    if (!py::isinstance<py::array>(value)) throw py::type_error(what + " must be a numpy array, got " + text(value));
    auto array = py::reinterpret_borrow<py::array>(value);
    if (!array.dtype().is(py::dtype::of<float>()))
        throw py::type_error(what + " must be a float32 array, got dtype " + std::string(py::str(array.dtype())));
    if (array.ndim() != dims)
        throw py::value_error(what + " must have " + std::to_string(dims) + " dimension" + (dims == 1 ? "" : "s") +
                              ", got " + std::to_string(array.ndim()));
    if (!(array.flags() & py::array::c_style)) throw py::value_error(what + " must be C-contiguous");
    if (!array.writeable()) throw py::value_error(what + " must be writeable");
    return py::reinterpret_borrow<py::array_t<float>>(array);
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
                                  "4194304 samples)");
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

    // The lists sent while these samples went through, one row each, and the
    // time of each row (the middle of its window, in seconds from the first
    // sample). The rows go into `out` from its first row when it is given.
    py::tuple process(const py::handle& x, const py::handle& out) {
        FloatArray samples = numeric_array<float>(x, "lyr.Spectrum: the signal", 1, 1);
        auto hold = hold_instance(busy_);
        const py::ssize_t n = samples.shape(0);
        const auto width = static_cast<py::ssize_t>(this->width());
        const py::ssize_t most = most_rows(n);
        py::array_t<float> rows_array;
        if (out.is_none()) {
            rows_array = py::array_t<float>(std::vector<py::ssize_t>{most, width});
        } else {
            rows_array = out_array(out, "lyr.Spectrum: out", 2);
            if (rows_array.shape(1) != width || rows_array.shape(0) < most)
                throw py::value_error("lyr.Spectrum: out must have " + std::to_string(width) +
                                      " columns and room for " + std::to_string(most) + " rows (overlap x (" +
                                      std::to_string(n) + " // window + 1)), got shape (" +
                                      std::to_string(rows_array.shape(0)) + ", " + std::to_string(rows_array.shape(1)) +
                                      ")");
        }
        Rows rows{this, rows_array.mutable_data(), static_cast<std::size_t>(width), static_cast<std::size_t>(most), {}};
        rows.times.reserve(static_cast<std::size_t>(most));
        {
            py::gil_scoped_release released;
            feed(samples.data(), n, rows);
        }
        const auto count = static_cast<py::ssize_t>(rows.times.size());
        return py::make_tuple(rows_array[py::slice(0, count, 1)], owned_array(std::move(rows.times), {count}));
    }

    // The most lists `n` samples can complete: each frame completes one a window.
    py::ssize_t most_rows(py::ssize_t n) const { return core_.overlap * (n / core_.window_size + 1); }

    // The frequency of every column of the rows this instance gives now.
    py::array_t<double> frequencies() const {
        const auto bins = lyr::spectrum::spectrum_bins(core_);
        std::vector<double> hz = lyr::spectrum::spectrum_list_frequencies(
            core_.window_size, sample_rate_, bins.low, bins.high, settings_.logfreq, settings_.resize);
        const auto count = static_cast<py::ssize_t>(hz.size());
        return owned_array(std::move(hz), {count});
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
        const Spectrum* owner;
        float* values;          // room for `capacity` rows of `width`
        std::size_t width;
        std::size_t capacity;
        std::vector<double> times;  // one per row taken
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

    static void take_list(void* context, int32_t frame, const float* values, int32_t count) {
        auto* rows = static_cast<Rows*>(context);
        const std::size_t row = rows->times.size();
        if (row == rows->capacity) return;  // beyond most_rows(): cannot happen
        std::copy_n(values, std::min(static_cast<std::size_t>(count), rows->width), rows->values + row * rows->width);
        rows->times.push_back(rows->owner->list_time(frame));
    }

    // When a poll comes after fed_ samples, a list of frame `frame` holds the
    // transform of the frame's last full window if its position has since passed
    // the high bin (where the list completes), else of the window before. The
    // middle of that window, in seconds from the first sample.
    double list_time(int32_t frame) const {
        const int64_t window = core_.window_size;
        const int64_t position = (lyr::dsp::stagger_position(window, frame, core_.overlap) + fed_) % window;
        const int64_t transform = fed_ - position - (position > lyr::spectrum::spectrum_bins(core_).high ? 0 : window);
        return static_cast<double>(transform - window / 2) / sample_rate_;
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
                                  "samples)");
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
    // values are kept, and memory stays flat however long the input. The signal
    // goes into `out` when it is given.
    py::tuple process(const py::handle& x, bool keep_signal, const py::handle& into) {
        FloatArray samples = numeric_array<float>(x, "lyr.Centroid: the signal", 1, 1);
        const int64_t n = samples.shape(0);
        py::object signal = py::none();
        std::vector<float> scratch;
        float* out = nullptr;
        if (!into.is_none()) {
            py::array_t<float> given = out_array(into, "lyr.Centroid: out", 1);
            if (given.shape(0) != n)
                throw py::value_error("lyr.Centroid: out must have the signal's length " + std::to_string(n) +
                                      ", got " + std::to_string(given.shape(0)));
            out = given.mutable_data();
            signal = given;
        } else if (keep_signal) {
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
        auto hold = hold_instance(busy_);
        {
            py::gil_scoped_release released;
            for (int64_t done = 0; done < n; done += kBlock) {
                const auto count = static_cast<int32_t>(std::min(kBlock, n - done));
                passes.offset = fed_ + done;
                core_.pass_context = &passes;
                lyr::centroid::process(core_, samples.data() + done, out ? out + done : scratch.data(), count);
                core_.pass_context = nullptr;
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

// An atom as the Python side hands it to the core: a number, int for the key.
struct PyAtom {
    double value;
    bool integer;
};
lyr::distance::Atom read_atom(const void* p) {
    const auto* a = static_cast<const PyAtom*>(p);
    return a->integer ? lyr::distance::Atom::integer(a->value) : lyr::distance::Atom::real(a->value);
}

class Distance {
public:
    Distance(const py::handle& mode, const py::handle& useweights) : matcher_({}, lines_.reporter()) {
        set_mode(mode);
        set_useweights(useweights);
    }

    void store(const py::handle& key, const py::handle& values) {
        const auto k = integer(key, "lyr.Distance: key", 1, lyr::distance::kSlots);
        std::vector<PyAtom> message{{static_cast<double>(k), true}};
        append(message, values, "lyr.Distance: values");
        lines_.lines.clear();
        const auto result = matcher_.store(list(message));
        if (result == lyr::distance::StoreResult::no_memory) throw std::bad_alloc();
        if (result != lyr::distance::StoreResult::stored)
            throw py::value_error("lyr.Distance: nothing stored: " + lines_.joined());
    }
    void clear() { matcher_.clear(); }
    void weights(const py::handle& values) {
        std::vector<PyAtom> list_values;
        append(list_values, values, "lyr.Distance: weights");
        matcher_.set_weights(list(list_values));
    }

    // The key of the closest reference, its values as stored and the distances
    // to every key up to the highest stored (-1 for an empty key); None while
    // nothing is stored. A number sets every input element; no input matches
    // the input in force again.
    py::object match(const py::handle& input) {
        if (!input.is_none()) {
            if (is_number(input)) {
                matcher_.set_input_value(atom_number(input, "lyr.Distance: input"));
            } else {
                std::vector<PyAtom> values;
                append(values, input, "lyr.Distance: input");
                matcher_.set_input(list(values));
            }
        }
        if (matcher_.count() == 0 || !matcher_.compute(static_cast<double>(order_), useweights_ == 1)) return py::none();
        const int slot = matcher_.closest() - 1;
        const auto* stored = static_cast<const PyAtom*>(matcher_.stored_values(slot));
        std::vector<float> values(matcher_.stored_count(slot));
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(stored[i].value);
        std::vector<float> distances(static_cast<std::size_t>(matcher_.count()));
        for (int j = 0; j < matcher_.count(); ++j) distances[static_cast<std::size_t>(j)] = static_cast<float>(matcher_.distance(j));
        const auto n = static_cast<py::ssize_t>(values.size());
        const auto m = static_cast<py::ssize_t>(distances.size());
        return py::make_tuple(matcher_.closest(), owned_array(std::move(values), {n}),
                              owned_array(std::move(distances), {m}));
    }

    int32_t mode() const { return mode_; }
    // Setting the mode, even to the one in force, sets the order to mode + 1.
    void set_mode(const py::handle& v) {
        mode_ = static_cast<int32_t>(integer(v, "lyr.Distance: mode", 0, 2));
        order_ = lyr::distance::order_for_mode(mode_);
    }
    int32_t order() const { return order_; }
    void set_order(const py::handle& v) {
        const auto p = integer(v, "lyr.Distance: order", 1, std::numeric_limits<int32_t>::max());
        if (mode_ != 2) throw py::value_error("lyr.Distance: the order is set in Minkowski mode (mode=2) only");
        order_ = static_cast<int32_t>(p);
    }
    int32_t useweights() const { return useweights_; }
    void set_useweights(const py::handle& v) { useweights_ = flag(v, "lyr.Distance: useweights"); }
    int count() const { return matcher_.count(); }

private:
    static void append(std::vector<PyAtom>& atoms, const py::handle& values, const std::string& what) {
        DoubleArray v = atom_array(values, what, 1, 1);
        if (v.shape(0) == 0) throw py::value_error(what + " must not be empty");
        if (v.shape(0) > std::numeric_limits<short>::max())
            throw py::value_error(what + ": a list has at most 32767 elements, got " + std::to_string(v.shape(0)));
        for (py::ssize_t i = 0; i < v.shape(0); ++i) atoms.push_back({v.data()[i], false});
    }
    static lyr::distance::AtomList list(const std::vector<PyAtom>& atoms) {
        return {atoms.data(), atoms.size(), sizeof(PyAtom), read_atom};
    }

    Lines lines_;
    lyr::distance::Matcher matcher_;
    int32_t mode_ = 1;
    int32_t order_ = 2;
    int32_t useweights_ = 0;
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
    Rlg(const py::handle& seed, const py::handle& size, const py::handle& mode) {
        lyr::rlg::rlg_fill(mins_, 0.0f);
        lyr::rlg::rlg_fill(maxs_, 10.0f);
        set_seed(seed);
        set_size(size);
        set_mode(mode);
    }
    // "seed N" for N other than 0 gives a reproducible sequence; None or 0 the time of day.
    void set_seed(const py::handle& seed) {
        source_.seed(seed.is_none() ? 0
                                    : static_cast<int32_t>(integer(seed, "lyr.Rlg: seed", std::numeric_limits<int32_t>::min(),
                                                                   std::numeric_limits<int32_t>::max())));
    }
    py::array bang() {
        if (size_ != count_) {
            count_ = size_;
            values_.assign(static_cast<std::size_t>(count_), 0.0f);
        }
        lyr::rlg::rlg_draw(source_, mins_, maxs_, values_.data(), count_);
        if (mode_ != 0) return float_row(values_);
        py::array_t<int32_t> out(count_);
        for (int i = 0; i < count_; ++i) out.mutable_data()[i] = lyr::rlg::rlg_truncate(values_[static_cast<std::size_t>(i)]);
        return out;
    }
    void minimum(const py::handle& v) { bounds(mins_, v, "lyr.Rlg: minimum"); }
    void maximum(const py::handle& v) { bounds(maxs_, v, "lyr.Rlg: maximum"); }
    int32_t size() const { return size_; }
    void set_size(const py::handle& v) { size_ = static_cast<int32_t>(integer(v, "lyr.Rlg: size", 1, lyr::rlg::kCapacity)); }
    int32_t mode() const { return mode_; }
    void set_mode(const py::handle& v) { mode_ = flag(v, "lyr.Rlg: mode"); }

private:
    // A number sets every element; a list is stretched or thinned to the
    // length of the last list drawn (elements beyond it keep their bounds).
    void bounds(float* target, const py::handle& v, const std::string& what) {
        if (is_number(v)) {
            lyr::rlg::rlg_fill(target, static_cast<float>(real(v, what, false)));
            return;
        }
        DoubleArray list = numeric_array<double>(v, what, 1, 1);
        if (list.shape(0) == 0) throw py::value_error(what + " must not be empty");
        if (count_ == 0)
            throw py::value_error(what + ": a list is stretched to the length of the last list drawn, and none has "
                                         "been drawn yet (give one number, or bang first)");
        const auto n = static_cast<int>(std::min<py::ssize_t>(list.shape(0), std::numeric_limits<int>::max()));
        for (int i = 0; i < count_; ++i)
            target[i] = static_cast<float>(list.data()[lyr::rlg::rlg_resample_index(i, n, count_)]);
    }

    float mins_[lyr::rlg::kCapacity];
    float maxs_[lyr::rlg::kCapacity];
    std::vector<float> values_;
    int32_t count_ = 0;  // length of the last list drawn
    int32_t size_ = 10;
    int32_t mode_ = 0;
    lyr::rlg::RandomSource source_;
};

}  // namespace

// The bindings: positional and keyword arguments as lyr/__init__.py passes
// them; the package documents them.
PYBIND11_MODULE(_lyr, m) {
    m.doc() = "The lyr objects' computations (the extension under the package lyr, which documents them).";
    m.attr("__version__") = LYR_VERSION;

    py::class_<Spectrum>(m, "Spectrum")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&, const py::kwargs&>(), py::arg("sr"),
             py::arg("window"), py::arg("overlap"))
        .def("process", &Spectrum::process, py::arg("x"), py::arg("out"))
        .def("most_rows", &Spectrum::most_rows, py::arg("n"))
        .def_property("logamp", &Spectrum::logamp, [](Spectrum& s, py::handle v) { s.set("logamp", v); })
        .def_property("logfreq", &Spectrum::logfreq, [](Spectrum& s, py::handle v) { s.set("logfreq", v); })
        .def_property("smooth", &Spectrum::smooth, [](Spectrum& s, py::handle v) { s.set("smooth", v); })
        .def_property("resize", &Spectrum::resize, [](Spectrum& s, py::handle v) { s.set("resize", v); })
        .def_property("interval", &Spectrum::interval, [](Spectrum& s, py::handle v) { s.set("interval", v); })
        .def_property_readonly("domain", &Spectrum::domain)
        .def_property_readonly("bins", &Spectrum::bins)
        .def_property_readonly("frequencies", &Spectrum::frequencies)
        .def_property_readonly("vector_size", &Spectrum::vector_size)
        .def_property_readonly("window", &Spectrum::window)
        .def_property_readonly("overlap", &Spectrum::overlap)
        .def_property_readonly("sr", &Spectrum::sr);

    py::class_<Centroid>(m, "Centroid")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&, const py::handle&>(), py::arg("sr"),
             py::arg("window"), py::arg("overlap"), py::arg("logamp"))
        .def("process", &Centroid::process, py::arg("x"), py::arg("signal"), py::arg("out"))
        .def_property("logamp", &Centroid::logamp, &Centroid::set_logamp)
        .def_property_readonly("window", &Centroid::window)
        .def_property_readonly("overlap", &Centroid::overlap)
        .def_property_readonly("sr", &Centroid::sr);

    m.def("statistic", &statistic, py::arg("values"));

    py::class_<Distance>(m, "Distance")
        .def(py::init<const py::handle&, const py::handle&>(), py::arg("mode"), py::arg("useweights"))
        .def("store", &Distance::store, py::arg("key"), py::arg("values"))
        .def("clear", &Distance::clear)
        .def("weights", &Distance::weights, py::arg("values"))
        .def("match", &Distance::match, py::arg("x"))
        .def_property("mode", &Distance::mode, &Distance::set_mode)
        .def_property("order", &Distance::order, &Distance::set_order)
        .def_property("useweights", &Distance::useweights, &Distance::set_useweights)
        .def_property_readonly("count", &Distance::count);

    py::class_<Average>(m, "Average")
        .def(py::init<const py::handle&, const py::handle&>(), py::arg("size"), py::arg("mode"))
        .def("input", &Average::input, py::arg("x"))
        .def("clear", &Average::clear)
        .def_property_readonly("last", &Average::last)
        .def_property("size", &Average::size, &Average::set_size)
        .def_property("mode", &Average::mode, &Average::set_mode);
    m.def(
        "average",
        [](const py::handle& values, const py::handle& size, const py::handle& mode) {
            Average a(size, mode);
            return run_stream(a, values, "lyr.average");
        },
        py::arg("values"), py::arg("size"), py::arg("mode"));

    py::class_<Smooth>(m, "Smooth")
        .def(py::init<const py::handle&>(), py::arg("size"))
        .def("input", &Smooth::input, py::arg("x"))
        .def("clear", &Smooth::clear)
        .def_property_readonly("last", &Smooth::last)
        .def_property("size", &Smooth::size, &Smooth::set_size);
    m.def(
        "smooth",
        [](const py::handle& values, const py::handle& size) {
            Smooth s(size);
            return run_stream(s, values, "lyr.smooth");
        },
        py::arg("values"), py::arg("size"));

    m.def("gaussian", &gaussian, py::arg("x"), py::arg("deviation"), py::arg("expectation"));
    m.def("fwhm", &fwhm, py::arg("deviation"));

    py::class_<Rlg>(m, "Rlg")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&>(), py::arg("seed"), py::arg("size"),
             py::arg("mode"))
        .def("bang", &Rlg::bang)
        .def("seed", &Rlg::set_seed, py::arg("seed"))
        .def("minimum", &Rlg::minimum, py::arg("x"))
        .def("maximum", &Rlg::maximum, py::arg("x"))
        .def_property("size", &Rlg::size, &Rlg::set_size)
        .def_property("mode", &Rlg::mode, &Rlg::set_mode);
}
