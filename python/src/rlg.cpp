// lyr.rlg: random lists between per-element bounds.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "rlg_core.h"

namespace lyr::python {

namespace {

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

void bind_rlg(py::module_& m) {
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

}  // namespace lyr::python
