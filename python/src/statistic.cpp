// lyr.statistic: the eight statistics of a list, float32 read in place.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "statistique_core.h"

namespace lyr::python {

namespace {

// An array of doubles as a list whose every element is a number.
lyr::core::Values number_values(const double* numbers, std::size_t n) {
    return {numbers, n, sizeof(double),
            [](const void* item) { return lyr::core::Value::real(*static_cast<const double*>(item)); }};
}

py::array_t<float> statistic(const py::handle& values) {
    lyr::statistic::Statistic core;
    py::array original = py::array::ensure(values);
    if (original && original.dtype().is(py::dtype::of<float>()) && original.ndim() == 1) {
        FloatArray v = FloatArray::ensure(original);  // a copy only when not contiguous
        py::gil_scoped_release released;
        core.take_floats({v.data(), static_cast<std::size_t>(v.shape(0))});
    } else {
        DoubleArray v = numeric_array<double>(values, "lyr.statistic: values", 1, 1);
        py::gil_scoped_release released;
        core.take_list(number_values(v.data(), static_cast<std::size_t>(v.shape(0))));
    }
    const lyr::statistic::Statistics& result = core.result();
    return py::array_t<float>(static_cast<py::ssize_t>(result.size()), result.data());
}

}  // namespace

void bind_statistic(py::module_& m) { m.def("statistic", &statistic, py::arg("values")); }

}  // namespace lyr::python
