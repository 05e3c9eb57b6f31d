// lyr.statistic: the eight statistics of a list, float32 read in place.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "statistique_core.h"

namespace lyr::python {

namespace {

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

}  // namespace

void bind_statistic(py::module_& m) {
    m.def("statistic", &statistic, py::arg("values"));
}

}  // namespace lyr::python
