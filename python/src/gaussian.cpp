// lyr.gaussian: the normal density of numbers and arrays, and its width.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "gaussian_core.h"

namespace lyr::python {

namespace {

// The deviation as the object's deviation inlet takes it; one it refuses raises.
void take_deviation(lyr::gaussian::Gaussian& core, const py::handle& deviation) {
    // The core decides which deviations it refuses. A refusal raises before any value is taken, so
    // no density is ever computed with a width the core did not accept.
    if (!core.take_deviation(real(deviation, "lyr.gaussian: deviation", false)))
        throw py::value_error("lyr.gaussian: deviation must be above 0 in single precision, got " + text(deviation));
}

// Each call builds its own core, so no deviation, expectation or value carries over between calls.
py::object gaussian(const py::handle& x, const py::handle& deviation, const py::handle& expectation) {
    lyr::gaussian::Gaussian core;
    take_deviation(core, deviation);
    core.take_expectation(real(expectation, "lyr.gaussian: expectation", false));
    // A single number gives a Python float rather than an array.
    if (is_number(x)) {
        core.take_value(atom_number(x, "lyr.gaussian: x"));
        return py::float_(core.density());
    }
    DoubleArray v = atom_array(x, "lyr.gaussian: x", 0, 32);
    // The float32 result keeps the shape of the input array.
    py::array_t<float> out(std::vector<py::ssize_t>(v.shape(), v.shape() + v.ndim()));
    const double* in = v.data();
    float* o = out.mutable_data();
    const auto n = v.size();
    {
        // With the GIL released, the loop touches only the local core and the two arrays.
        py::gil_scoped_release released;
        for (py::ssize_t i = 0; i < n; ++i) {
            core.take_value(in[i]);
            o[i] = core.density();
        }
    }
    return out;
}

// Goes through take_deviation, so it refuses the same deviations that gaussian does.
float fwhm(const py::handle& deviation) {
    lyr::gaussian::Gaussian core;
    take_deviation(core, deviation);
    return core.fwhm();
}

}  // namespace

void bind_gaussian(py::module_& m) {
    m.def("gaussian", &gaussian, py::arg("x"), py::arg("deviation"), py::arg("expectation"));
    m.def("fwhm", &fwhm, py::arg("deviation"));
}

}  // namespace lyr::python
