// lyr.smooth: exponential smoothing of numbers and lists.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>

#include "arguments.h"
#include "bindings.h"
#include "elements.h"
#include "smooth_core.h"

namespace lyr::python {

namespace {

// ElementObject reads kName for its error messages and supplies input, last and clear, all of
// which work on the inherited core_.
class Smooth : public ElementObject<Smooth, lyr::smooth::Smooth> {
public:
    static constexpr const char* kName = "lyr.Smooth";
    // The size is checked by the same setter as later writes: any int from 1 up to the int32
    // maximum.
    explicit Smooth(const py::handle& size) { set_size(size); }
    int32_t size() const { return core_.size(); }
    void set_size(const py::handle& v) {
        core_.set_size(integer(v, "lyr.Smooth: size", 1, std::numeric_limits<int32_t>::max()));
    }
};

}  // namespace

void bind_smooth(py::module_& m) {
    py::class_<Smooth>(m, "Smooth")
        .def(py::init<const py::handle&>(), py::arg("size"))
        .def("input", &Smooth::input, py::arg("x"))
        .def("clear", &Smooth::clear)
        .def_property_readonly("last", &Smooth::last)
        .def_property("size", &Smooth::size, &Smooth::set_size);
    m.def(
        "smooth",
        [](const py::handle& values, const py::handle& size) {
            // A fresh instance for each call means the stream starts with no state left over from
            // earlier input or clear calls. run_stream returns one float32 row per input.
            Smooth s(size);
            return run_stream(s, values, "lyr.smooth");
        },
        py::arg("values"), py::arg("size"));
}

}  // namespace lyr::python
