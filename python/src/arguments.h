// What every object's bindings share: reading Python arguments the way the
// objects read their atoms (ints exactly, floats in single precision, switches
// 0 or 1, ranges checked, with a clear exception for anything else), arrays in
// and out, the cores' console lines kept for an exception, and one call at a
// time on an instance whose calls release the GIL.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core_support.h"

namespace lyr::python {

namespace py = pybind11;

using FloatArray = py::array_t<float, py::array::c_style | py::array::forcecast>;
using DoubleArray = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A value as Python shows it, for messages.
std::string text(const py::handle& value);

// A numeric array of any real dtype (or anything numpy turns into one),
// checked for its number of dimensions, as T: no copy when it already is a
// contiguous T array.
template <class T>
py::array_t<T, py::array::c_style | py::array::forcecast> numeric_array(const py::handle& value,
                                                                        const std::string& what, int min_dims,
                                                                        int max_dims) {
    py::array raw = py::array::ensure(value);
    if (!raw) {
        PyErr_Clear();
        throw py::type_error(what + " must be an array of numbers, got " + text(value));
    }
    const char kind = raw.dtype().kind();
    if (kind != 'b' && kind != 'i' && kind != 'u' && kind != 'f')
        throw py::type_error(what + " must hold real numbers, got dtype " + std::string(py::str(raw.dtype())));
    if (raw.ndim() < min_dims || raw.ndim() > max_dims) {
        const std::string want = min_dims == max_dims ? std::to_string(min_dims)
                                                      : std::to_string(min_dims) + " or " + std::to_string(max_dims);
        throw py::value_error(what + " must have " + want + " dimension" + (max_dims == 1 ? "" : "s") + ", got " +
                              std::to_string(raw.ndim()));
    }
    return py::array_t<T, py::array::c_style | py::array::forcecast>::ensure(raw);
}

// A 1-D array from owned storage, without a copy.
template <class T>
py::array_t<T> owned_array(std::vector<T>&& values, std::vector<py::ssize_t> shape) {
    auto* held = new std::vector<T>(std::move(values));
    py::capsule owner(held, [](void* p) { delete static_cast<std::vector<T>*>(p); });
    return py::array_t<T>(shape, held->data(), owner);
}

// A single integer (Python or numpy int or bool); arrays, which also convert
// to an index when they hold one element, are not.
bool is_integer(const py::handle& value);

// A single number (Python or numpy int or float), not an array.
bool is_number(const py::handle& value);

// An integer argument (Python int or numpy integer, not a float) within [low, high].
long long integer(const py::handle& value, const std::string& what, long long low, long long high);

// A switch: 0 or 1 (False or True).
int32_t flag(const py::handle& value, const std::string& what);

// A real number (int or float), and a finite one when `finite`.
double real(const py::handle& value, const std::string& what, bool finite = true);

// Numbers as they cross an object's inlet: ints exactly, floats as the
// single-precision values a float atom holds.
double atom_number(const py::handle& value, const std::string& what);

// A list of numbers as the object's atoms hold them (float elements in single
// precision), as doubles.
DoubleArray atom_array(const py::handle& value, const std::string& what, int min_dims, int max_dims);

// An array that a call writes its results into (numpy's out=): float32,
// C-contiguous and writeable with `dims` dimensions, used as it is (never a copy).
py::array_t<float> out_array(const py::handle& value, const std::string& what, int dims);

// A sample rate from 1 to 1e7 Hz.
double sample_rate(const py::handle& value, const char* owner);

// Keyword attributes: refuses any name the object does not have.
void check_attributes(const py::kwargs& kwargs, const char* owner, std::initializer_list<const char*> names);

// Console lines of a core, kept for the exception that follows them.
struct Lines {
    std::vector<std::string> lines;
    lyr::core::Reporter reporter() {
        return lyr::core::Reporter{
            [](void* context, const char* line) { static_cast<Lines*>(context)->lines.push_back(line); }, this};
    }
    bool any() const { return !lines.empty(); }
    std::string joined() const {
        std::string all;
        for (const auto& l : lines) all += (all.empty() ? "" : "; ") + l;
        return all;
    }
};

// One call at a time on an instance whose calls release the GIL. The lock is
// waited for without the GIL, which its holder needs back to finish.
std::unique_lock<std::mutex> hold_instance(std::mutex& busy);

// The cores take at most INT32_MAX samples a call: longer arrays go in blocks.
inline constexpr int64_t kBlock = int64_t{1} << 16;

}  // namespace lyr::python
