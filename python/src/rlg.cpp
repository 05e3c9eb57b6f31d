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
    // Creation runs the same setters as later attribute writes, so the ranges are checked the same
    // way in both cases.
    Rlg(const py::handle& seed, const py::handle& size, const py::handle& mode) : rlg_({}, {}, lines_.reporter()) {
        set_seed(seed);
        set_size(size);
        set_mode(mode);
    }
    // "seed N" for N other than 0 gives a reproducible sequence; None or 0 the time of day.
    void set_seed(const py::handle& seed) {
        // None is passed on as seed 0, so it behaves exactly like an explicit 0.
        rlg_.seed(seed.is_none() ? 0
                                 : integer(seed, "lyr.Rlg: seed", std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    }
    py::array bang() {
        // Clears lines left over from earlier calls before the core reports anything.
        lines_.lines.clear();
        // A false return from the core is raised as std::bad_alloc, which pybind11 turns into
        // MemoryError.
        if (!rlg_.bang()) throw std::bad_alloc();
        const auto n = static_cast<py::ssize_t>(rlg_.count());
        // The mode flag picks the result type: float32 values, or the int32 values when the core
        // sends integers. Either way, exactly count() elements are returned.
        if (!rlg_.integers_out()) return py::array_t<float>(n, rlg_.values().data());
        return py::array_t<int32_t>(n, rlg_.integers().data());
    }
    void minimum(const py::handle& v) { bounds(lyr::rlg::Bounds::minima, v, "lyr.Rlg: minimum"); }
    void maximum(const py::handle& v) { bounds(lyr::rlg::Bounds::maxima, v, "lyr.Rlg: maximum"); }
    int32_t size() const { return rlg_.size(); }
    // Sizes run from 1 to the core's capacity, so a list never needs more room than the core
    // holds.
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
        // An empty list is refused here, before the core sees it.
        if (list.shape(0) == 0) throw py::value_error(what + " must not be empty");
        // The core reads the elements through a view: a base pointer, a count, a stride of one
        // double, and a reader that turns each element into a real value.
        rlg_.take_list(which, {list.data(), static_cast<std::size_t>(list.shape(0)), sizeof(double),
                               [](const void* p) { return lyr::core::Value::real(*static_cast<const double*>(p)); }});
    }

    // This member is declared before rlg_ because rlg_'s constructor takes this member's reporter,
    // and members are built in declaration order.
    Lines lines_;
    lyr::rlg::Rlg rlg_;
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
