// What lyr.average and lyr.smooth share: an int, a float or a list handed to
// the core as the message it stands for, the last result, "clear", and a whole
// stream through a fresh instance.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "arguments.h"
#include "element_stream.h"

namespace lyr::python {

// A core's result, float32 as the object sends it.
inline py::array_t<float> float_row(std::span<const double> values) {
    py::array_t<float> out(static_cast<py::ssize_t>(values.size()));
    std::transform(values.begin(), values.end(), out.mutable_data(), [](double v) { return static_cast<float>(v); });
    return out;
}

inline void check_list_length(py::ssize_t n, const char* owner) {
    if (n > lyr::core::ElementStream::max_length)
        throw py::value_error(std::string(owner) + ": a list has at most " +
                              std::to_string(lyr::core::ElementStream::max_length) + " elements, got " +
                              std::to_string(n));
}

// A core takes an input only when memory for its length is to be had.
inline void taken(bool took) {
    if (!took) throw std::bad_alloc();
}

// What lyr.average and lyr.smooth share: input() hands an int, a float or a
// list to the core as the message it stands for, `last` is what "bang" sends
// and clear() is "clear". Calls keep the GIL, which orders them.
template <class Object, class Core>
class ElementObject {
public:
    py::array_t<float> input(const py::handle& value) {
        const std::string owner = Object::kName;
        if (is_integer(value)) {
            const auto limit = std::numeric_limits<long long>::max();
            taken(core_.take_int(integer(value, owner + ": an int", -limit - 1, limit)));
        } else if (is_number(value)) {
            taken(core_.take_float(value.cast<double>()));
        } else {
            DoubleArray list = atom_array(value, owner + ": the input", 1, 1);
            check_list_length(list.shape(0), Object::kName);
            taken(core_.take_list(std::span<const double>(list.data(), static_cast<std::size_t>(list.shape(0)))));
        }
        return float_row(core_.result());
    }
    py::object last() const { return core_.bang() ? py::object(float_row(core_.result())) : py::object(py::none()); }
    void clear() { core_.clear(); }
    Core& core() { return core_; }

protected:
    Core core_;
};

// A sequence of inputs through a fresh instance: a 1-D array is a stream of
// numbers (ints for an integer dtype, else floats), a 2-D array a stream of lists.
template <class Object>
py::array_t<float> run_stream(Object& object, const py::handle& values, const char* owner) {
    DoubleArray v = atom_array(values, std::string(owner) + ": values", 1, 2);
    py::array original = py::array::ensure(values);
    const char kind = original.dtype().kind();
    const bool integers = kind == 'i' || kind == 'u' || kind == 'b';
    const py::ssize_t rows = v.shape(0);
    const py::ssize_t width = v.ndim() == 2 ? v.shape(1) : 1;
    if (v.ndim() == 2) check_list_length(width, owner);
    // Ints as the 64-bit integers they are; an unsigned one beyond is refused,
    // as a single int beyond 64 bits is.
    py::array_t<int64_t, py::array::c_style | py::array::forcecast> ints;
    if (integers && v.ndim() == 1) {
        if (kind == 'u' && rows > 0) {
            const py::object most = original.attr("max")();
            if (most.cast<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                throw py::value_error(std::string(owner) + ": an int must be from " +
                                      std::to_string(std::numeric_limits<int64_t>::min()) + " to " +
                                      std::to_string(std::numeric_limits<int64_t>::max()) + ", got " + text(most));
        }
        ints = decltype(ints)::ensure(original);
    }
    std::vector<float> out(static_cast<std::size_t>(rows * width));
    {
        py::gil_scoped_release released;
        auto& core = object.core();
        for (py::ssize_t r = 0; r < rows; ++r) {
            const double* row = v.data() + r * width;
            if (v.ndim() == 2) {
                taken(core.take_list(std::span<const double>(row, static_cast<std::size_t>(width))));
            } else if (integers) {
                taken(core.take_int(ints.data()[r]));
            } else {
                taken(core.take_float(row[0]));
            }
            const auto result = core.result();
            std::transform(result.begin(), result.end(), out.data() + r * width,
                           [](double x) { return static_cast<float>(x); });
        }
    }
    if (v.ndim() == 2) return owned_array(std::move(out), {rows, width});
    return owned_array(std::move(out), {rows});
}

}  // namespace lyr::python
