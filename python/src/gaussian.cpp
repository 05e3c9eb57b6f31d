// lyr.gaussian: the normal density of numbers and arrays, and its width.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "gaussian_core.h"

namespace lyr::python {

namespace {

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

}  // namespace

void bind_gaussian(py::module_& m) {
    m.def("gaussian", &gaussian, py::arg("x"), py::arg("deviation"), py::arg("expectation"));
    m.def("fwhm", &fwhm, py::arg("deviation"));
}

}  // namespace lyr::python
