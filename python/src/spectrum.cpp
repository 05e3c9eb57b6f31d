// lyr.spectrum~ on arrays: the analyser fed chunk by chunk, polled after every
// frame or on the object's own clock, its rows with their times and columns.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>

#include "arguments.h"
#include "bindings.h"
#include "spectrum_core.h"

namespace lyr::python {

namespace {

constexpr const char* kSpectrum = "lyr.Spectrum";

class Spectrum {
public:
    Spectrum(const py::handle& sr, const py::handle& window, const py::handle& overlap, const py::kwargs& kwargs)
        : core_(settings(sr, window, overlap, kwargs), {}, creation_lines_.reporter()) {
        if (!core_.holds_analysis() || creation_lines_.any()) {
            const auto& lines = creation_lines_.lines;
            if (!core_.holds_analysis() && !lines.empty() && lines.back() == lyr::spectrum::kNoMemoryMessage)
                throw std::bad_alloc();
            const auto w = integer(window, "lyr.Spectrum: window", 1, std::numeric_limits<int32_t>::max());
            const auto o = integer(overlap, "lyr.Spectrum: overlap", 1, std::numeric_limits<int32_t>::max());
            throw py::value_error("lyr.Spectrum: window " + std::to_string(w) + " with overlap " + std::to_string(o) +
                                  " is refused (window: an even number from 2 to 16384; window x overlap: at most "
                                  "4194304 samples)");
        }
        sample_rate_ = sample_rate(sr, kSpectrum);
        core_.set_reporter({});  // after construction every check is made here, before the core sees it
        for (const auto& item : kwargs) set(py::str(item.first), item.second);
    }

    void set(const std::string& name, const py::handle& value) {
        auto hold = hold_instance(busy_);
        const std::string what = std::string(kSpectrum) + ": " + name;
        if (name == "logamp") core_.set_logamp(flag(value, what));
        else if (name == "logfreq") core_.set_logfreq(flag(value, what));
        else if (name == "resize") core_.set_resize(flag(value, what));
        else if (name == "smooth") core_.set_smooth(integer(value, what, 1, std::numeric_limits<int32_t>::max()));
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
                throw py::value_error(
                    "lyr.Spectrum: out must have " + std::to_string(width) + " columns and room for " +
                    std::to_string(most) + " rows (overlap x (" + std::to_string(n) + " // window + 1)), got shape (" +
                    std::to_string(rows_array.shape(0)) + ", " + std::to_string(rows_array.shape(1)) + ")");
        }
        Rows rows{this, rows_array.mutable_data(), static_cast<std::size_t>(width), static_cast<std::size_t>(most), {}};
        rows.times.reserve(static_cast<std::size_t>(most));
        {
            // Without the GIL, other instances may analyse at the same time.
            // They share only the window size's plan, which the constructor
            // and destructor take and drop (with the GIL, under the planner's
            // lock) and which a transform only reads (FFTW's new-array
            // execute, on the arrays it is given), and the module's shared
            // transform arrays, each claimed by one transform at a time with
            // an atomic exchange (an instance that finds none free uses its
            // own). This instance's own state is held by `busy_`.
            py::gil_scoped_release released;
            feed(samples.data(), n, rows);
        }
        const auto count = static_cast<py::ssize_t>(rows.times.size());
        return py::make_tuple(rows_array[py::slice(0, count, 1)], owned_array(std::move(rows.times), {count}));
    }

    // The most lists `n` samples can complete: each frame completes one a window.
    py::ssize_t most_rows(py::ssize_t n) const { return core_.overlap() * (n / core_.window_size() + 1); }

    // The frequency of every column of the rows this instance gives now.
    py::array_t<double> frequencies() const {
        const auto bins = core_.bins();
        std::vector<double> hz = lyr::spectrum::spectrum_list_frequencies(core_.window_size(), sample_rate_, bins.low,
                                                                          bins.high, core_.logfreq(), core_.resize());
        const auto count = static_cast<py::ssize_t>(hz.size());
        return owned_array(std::move(hz), {count});
    }

    py::tuple domain() const { return py::make_tuple(core_.domain_low(), core_.domain_high()); }
    py::tuple bins() const {
        const auto b = core_.bins();
        return py::make_tuple(b.low, b.high);
    }
    int32_t logamp() const { return core_.logamp(); }
    int32_t logfreq() const { return core_.logfreq(); }
    int32_t smooth() const { return core_.smooth(); }
    int32_t resize() const { return core_.resize(); }
    py::object interval() const { return interval_ ? py::object(py::int_(*interval_)) : py::object(py::none()); }
    int32_t vector_size() const { return vector_size_; }
    int32_t window() const { return core_.window_size(); }
    int32_t overlap() const { return core_.overlap(); }
    double sr() const { return sample_rate_; }

private:
    // The creation arguments as the core's settings, checked first.
    static lyr::spectrum::Settings settings(const py::handle& sr, const py::handle& window, const py::handle& overlap,
                                            const py::kwargs& kwargs) {
        check_attributes(kwargs, kSpectrum,
                         {"logamp", "logfreq", "domain", "smooth", "resize", "interval", "vector_size"});
        const double rate = sample_rate(sr, kSpectrum);
        const auto w = integer(window, "lyr.Spectrum: window", 1, std::numeric_limits<int32_t>::max());
        const auto o = integer(overlap, "lyr.Spectrum: overlap", 1, std::numeric_limits<int32_t>::max());
        return lyr::spectrum::Settings{.window_size = w, .overlap = o, .sample_rate = rate};
    }

    struct Rows {
        const Spectrum* owner;
        float* values;  // room for `capacity` rows of `width`
        std::size_t width;
        std::size_t capacity;
        std::vector<double> times;  // one per row taken
    };

    // The length of every list this call sends: the domain's bins, or 256 resized.
    std::size_t width() const {
        const int32_t count = core_.bins().count();
        return static_cast<std::size_t>(core_.resize() == 1 && count > 0 ? lyr::spectrum::kResizeLength : count);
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
        interval_ = static_cast<int32_t>(
            integer(value, "lyr.Spectrum: interval", lyr::spectrum::kMinInterval, lyr::spectrum::kMaxInterval));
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
        const float before[2] = {core_.domain_low(), core_.domain_high()};
        Lines lines;
        core_.set_reporter(lines.reporter());
        core_.set_domain(low, high);
        core_.set_reporter({});
        if (lines.any()) {
            core_.set_domain(before[0], before[1]);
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
        const int64_t window = core_.window_size();
        const int64_t position = (lyr::dsp::stagger_position(window, frame, core_.overlap()) + fed_) % window;
        const int64_t transform = fed_ - position - (position > core_.bins().high ? 0 : window);
        return static_cast<double>(transform - window / 2) / sample_rate_;
    }

    void poll(Rows& rows) { core_.poll(take_list, &rows); }

    void analyse(const float* samples, int64_t n) {
        for (int64_t done = 0; done < n; done += kBlock) {
            const auto count = static_cast<int32_t>(std::min(kBlock, n - done));
            core_.process({samples + done, static_cast<std::size_t>(count)});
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
            const int64_t next = core_.samples_to_list();
            const int64_t take = std::min(next, n - done);
            analyse(samples + done, take);
            done += take;
            if (take == next) poll(rows);
        }
    }

    Lines creation_lines_;  // before core_: it takes the creation lines
    lyr::spectrum::Spectrum core_;
    std::optional<int32_t> interval_;
    int32_t vector_size_ = 64;
    double sample_rate_ = 0.0;
    int64_t fed_ = 0;                              // samples analysed so far
    double due_ = lyr::spectrum::kFirstTickDelay;  // ms: the clock's next tick
    std::mutex busy_;
};

}  // namespace

void bind_spectrum(py::module_& m) {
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
}

}  // namespace lyr::python
