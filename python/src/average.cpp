// lyr.average: running means of numbers and lists.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>

#include "arguments.h"
#include "average_core.h"
#include "bindings.h"
#include "elements.h"

namespace lyr::python {

namespace {

class Average : public ElementObject<Average, lyr::average::Average> {
public:
    static constexpr const char* kName = "lyr.Average";
    // set_size runs before set_mode, and each checks its argument before touching the core, so a
    // bad size raises before mode is read.
    Average(const py::handle& size, const py::handle& mode) {
        set_size(size);
        set_mode(mode);
    }
    int32_t size() const { return core_.size(); }
    int32_t mode() const { return core_.mode(); }
    // Construction and assignment share these checks, size from 1 to lyr::average::capacity and
    // mode from 0 to 3, with TypeError or ValueError for anything else.
    void set_size(const py::handle& v) { core_.set_size(integer(v, "lyr.Average: size", 1, lyr::average::capacity)); }
    void set_mode(const py::handle& v) { core_.set_mode(integer(v, "lyr.Average: mode", 0, 3)); }
};

}  // namespace

void bind_average(py::module_& m) {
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
            // Each call builds a fresh instance, so no running state carries over from one call to
            // the next.
            Average a(size, mode);
            return run_stream(a, values, "lyr.average");
        },
        py::arg("values"), py::arg("size"), py::arg("mode"));
}

}  // namespace lyr::python
