// What lyr.average and lyr.smooth share around their own step: one stream per
// input kind and list length, the input read as the object's inlet reads it,
// the last result, "clear", and a whole stream through a fresh instance.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "arguments.h"
#include "core_support.h"

namespace lyr::python {

// What reaches the inlet: an int, a float (taken in single precision, as the
// object's float atom holds it) or a list.
struct Input {
    char kind = 0;  // 'i', 'f' or 'l'
    std::vector<double> values;
};

inline Input element_input(const py::handle& value, const char* owner) {
    if (is_integer(value)) {
        const auto limit = std::numeric_limits<long long>::max();
        return {'i', {static_cast<double>(integer(value, std::string(owner) + ": an int", -limit - 1, limit))}};
    }
    if (is_number(value))
        return {'f', {static_cast<double>(static_cast<float>(value.cast<double>()))}};
    DoubleArray list = atom_array(value, std::string(owner) + ": the input", 1, 1);
    if (list.shape(0) > std::numeric_limits<short>::max())
        throw py::value_error(std::string(owner) + ": a list has at most 32767 elements, got " +
                              std::to_string(list.shape(0)));
    return {'l', std::vector<double>(list.data(), list.data() + list.shape(0))};
}

// The stream state shared by the element-wise objects around their core state:
// a new length takes a new zeroed state and restarts, a new kind restarts.
template <class State>
struct ElementStream {
    State state;
    int n = 0;
    int32_t count = 0;
    char kind = 0;
    std::vector<float> last;  // the last result

    ~ElementStream() { release(state, lyr::core::Allocator{}); }

    void enter(const Input& input) {
        const int length = static_cast<int>(input.values.size());
        if (length != n) {
            State fresh;
            Lines lines;
            if (!allocate(fresh, length, 0, lyr::core::Allocator{}, lines.reporter())) throw std::bad_alloc();
            release(state, lyr::core::Allocator{});
            state = fresh;
            n = length;
            count = 0;
            last.assign(static_cast<std::size_t>(n), 0.0f);
        }
        if (kind != input.kind) count = 0;
        kind = input.kind;
        for (int i = 0; i < n; ++i) state.buffers.input[i] = {input.values[static_cast<std::size_t>(i)], true};
    }
};

// What lyr.average and lyr.smooth share around their own step: the input, the
// last result and "clear". Calls keep the GIL, which orders them.
template <class Object, class State>
class ElementObject {
public:
    py::array_t<float> input(const py::handle& value) {
        run(element_input(value, Object::kName));
        return float_row(stream_.last);
    }
    void run(const Input& in) {
        stream_.enter(in);
        static_cast<Object*>(this)->step(stream_);
    }
    const std::vector<float>& last_values() const { return stream_.last; }
    py::object last() const { return stream_.count != 0 ? py::object(float_row(stream_.last)) : py::object(py::none()); }
    void clear() { stream_.count = 0; }

protected:
    ElementStream<State> stream_;
};

// A sequence of inputs through a fresh instance: a 1-D array is a stream of
// numbers (ints for an integer dtype, else floats), a 2-D array a stream of lists.
template <class Object>
py::array_t<float> run_stream(Object& object, const py::handle& values, const char* owner) {
    py::array raw = atom_array(values, std::string(owner) + ": values", 1, 2);
    py::array original = py::array::ensure(values);
    const bool integers = original && (original.dtype().kind() == 'i' || original.dtype().kind() == 'u' ||
                                       original.dtype().kind() == 'b');
    DoubleArray v = DoubleArray::ensure(raw);
    const py::ssize_t rows = v.shape(0);
    const py::ssize_t width = v.ndim() == 2 ? v.shape(1) : 1;
    if (v.ndim() == 2 && width > std::numeric_limits<short>::max())
        throw py::value_error(std::string(owner) + ": a list has at most 32767 elements, got " + std::to_string(width));
    std::vector<float> out(static_cast<std::size_t>(rows * width));
    {
        py::gil_scoped_release released;
        Input in;
        for (py::ssize_t r = 0; r < rows; ++r) {
            const double* row = v.data() + r * width;
            if (v.ndim() == 2) {
                in = {'l', std::vector<double>(row, row + width)};
            } else if (integers) {
                in = {'i', {row[0]}};
            } else {
                in = {'f', {static_cast<double>(static_cast<float>(row[0]))}};
            }
            object.run(in);
            std::copy_n(object.last_values().data(), width, out.data() + r * width);
        }
    }
    if (v.ndim() == 2) return owned_array(std::move(out), {rows, width});
    return owned_array(std::move(out), {rows});
}

}  // namespace lyr::python
