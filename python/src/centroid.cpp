// lyr.centroid~ on arrays: the signal and every completed pass's value with
// the sample where it first holds.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <optional>

#include "arguments.h"
#include "bindings.h"
#include "centroid_core.h"

namespace lyr::python {

namespace {

class Centroid {
public:
    Centroid(const py::handle& sr, const py::handle& window, const py::handle& overlap, const py::handle& logamp) {
        const double rate = sample_rate(sr, "lyr.Centroid");
        const auto w = integer(window, "lyr.Centroid: window", 1, std::numeric_limits<int32_t>::max());
        const auto o = integer(overlap, "lyr.Centroid: overlap", 1, lyr::centroid::kMaxOverlap);
        lyr::centroid::Settings settings;
        settings.window_size = w;
        settings.overlap = o;
        settings.logamp = flag(logamp, "lyr.Centroid: logamp");
        settings.sample_rate = static_cast<float>(rate);
        // The shared plan is made here, with the GIL held, under the planner's lock.
        core_.emplace(settings, lyr::core::Allocator{}, lines_.reporter());
        if (lines_.any()) {
            core_.reset();
            if (lines_.lines.back() == lyr::centroid::kNoMemoryMessage) throw std::bad_alloc();
            throw py::value_error("lyr.Centroid: window " + std::to_string(w) + " with overlap " + std::to_string(o) +
                                  " is refused (window: an even number from 2; window x overlap: at most 4194304 "
                                  "samples)");
        }
        sample_rate_ = rate;
    }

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
        const auto hop = static_cast<std::size_t>(std::max(1, core_->window_size() / core_->overlap()));
        passes.values.reserve(static_cast<std::size_t>(n) / hop + static_cast<std::size_t>(core_->overlap()) + 1);
        passes.samples.reserve(passes.values.capacity());
        auto hold = hold_instance(busy_);
        {
            // Without the GIL: the transform runs the shared plan through FFTW's
            // new-array execute on this instance's own arrays, which is safe
            // beside other instances running it; `busy_` keeps this instance to
            // one caller.
            py::gil_scoped_release released;
            for (int64_t done = 0; done < n; done += kBlock) {
                const auto count = static_cast<int32_t>(std::min(kBlock, n - done));
                passes.offset = fed_ + done;
                core_->set_pass_sink(take_pass, &passes);
                core_->process(samples.data() + done, out ? out + done : scratch.data(), count);
                core_->set_pass_sink(nullptr, nullptr);
            }
            fed_ += n;
        }
        const auto frames = static_cast<py::ssize_t>(passes.values.size());
        return py::make_tuple(signal, owned_array(std::move(passes.values), {frames}),
                              owned_array(std::move(passes.samples), {frames}));
    }

    int32_t logamp() const { return static_cast<int32_t>(core_->logamp()); }
    void set_logamp(const py::handle& value) { core_->set_logamp(flag(value, "lyr.Centroid: logamp")); }
    int32_t window() const { return core_->window_size(); }
    int32_t overlap() const { return core_->overlap(); }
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

    Lines lines_;  // the core's console lines (only its creation reports here)
    std::optional<lyr::centroid::Centroid> core_;
    double sample_rate_ = 0.0;
    int64_t fed_ = 0;
    std::mutex busy_;
};

}  // namespace

void bind_centroid(py::module_& m) {
    py::class_<Centroid>(m, "Centroid")
        .def(py::init<const py::handle&, const py::handle&, const py::handle&, const py::handle&>(), py::arg("sr"),
             py::arg("window"), py::arg("overlap"), py::arg("logamp"))
        .def("process", &Centroid::process, py::arg("x"), py::arg("signal"), py::arg("out"))
        .def_property("logamp", &Centroid::logamp, &Centroid::set_logamp)
        .def_property_readonly("window", &Centroid::window)
        .def_property_readonly("overlap", &Centroid::overlap)
        .def_property_readonly("sr", &Centroid::sr);
}

}  // namespace lyr::python
