/*
 * Scalar and array arguments are read here, with TypeError for a wrong kind of value and
 * ValueError for a wrong range, shape or layout, each message led by `what` or the owner. integer
 * underlies flag and atom_number, and real underlies sample_rate and atom_number.
 */
#include "arguments.h"

namespace lyr::python {

std::string text(const py::handle& value) { return py::str(py::repr(value)); }

// numpy arrays pass PyIndex_Check, so only the isinstance test keeps them out; bool passes as an
// integer.
bool is_integer(const py::handle& value) { return PyIndex_Check(value.ptr()) && !py::isinstance<py::array>(value); }

bool is_number(const py::handle& value) {
    // Imported on the first call and released, so the static handle keeps numpy.floating alive for
    // the rest of the process.
    static const py::handle floating = py::object(py::module_::import("numpy").attr("floating")).release();
    return PyFloat_Check(value.ptr()) || is_integer(value) || py::isinstance(value, floating);
}

long long integer(const py::handle& value, const std::string& what, long long low, long long high) {
    if (!is_integer(value)) throw py::type_error(what + " must be an integer, got " + text(value));
    // Both the overflow case and the range case use this, e.g. integer(5, "x", 0, 3) raises "x
    // must be from 0 to 3, got 5".
    auto refuse = [&] {
        return py::value_error(what + " must be from " + std::to_string(low) + " to " + std::to_string(high) +
                               ", got " + text(value));
    };
    long long v = 0;
    try {
        v = value.cast<long long>();
    } catch (const py::cast_error&) {  // beyond 64 bits
        throw refuse();
    }
    if (v < low || v > high) throw refuse();
    return v;
}

int32_t flag(const py::handle& value, const std::string& what) {
    return static_cast<int32_t>(integer(value, what, 0, 1));
}

double real(const py::handle& value, const std::string& what, bool finite) {
    if (!is_number(value)) throw py::type_error(what + " must be a number, got " + text(value));
    const double v = value.cast<double>();
    // NaN and infinities are refused only when `finite` is set.
    if (finite && !std::isfinite(v)) throw py::value_error(what + " must be finite, got " + text(value));
    return v;
}

double atom_number(const py::handle& value, const std::string& what) {
    const auto limit = std::numeric_limits<long long>::max();
    // Integers get the full 64-bit range instead of going through float.
    if (is_integer(value)) return static_cast<double>(integer(value, what, -limit - 1, limit));
    // Non-finite floats are allowed here; 0.1 comes back as 0.10000000149011612 after the float
    // round trip.
    return static_cast<double>(static_cast<float>(real(value, what, false)));
}

DoubleArray atom_array(const py::handle& value, const std::string& what, int min_dims, int max_dims) {
    DoubleArray checked = numeric_array<double>(value, what, min_dims, max_dims);
    py::array original = py::array::ensure(value);
    // Bool and integer arrays come back unrounded. A float64 input can be a view of the caller's
    // array, so the rounded values go into a new array of the same shape.
    if (original.dtype().kind() != 'f') return checked;
    DoubleArray out(std::vector<py::ssize_t>(checked.shape(), checked.shape() + checked.ndim()));
    std::transform(checked.data(), checked.data() + checked.size(), out.mutable_data(),
                   [](double v) { return static_cast<double>(static_cast<float>(v)); });
    return out;
}

py::array_t<float> out_array(const py::handle& value, const std::string& what, int dims) {
    if (!py::isinstance<py::array>(value)) throw py::type_error(what + " must be a numpy array, got " + text(value));
    auto array = py::reinterpret_borrow<py::array>(value);
    // The dtype must match exactly, because results written into a converted copy would never
    // reach the caller.
    if (!array.dtype().is(py::dtype::of<float>()))
        throw py::type_error(what + " must be a float32 array, got dtype " + std::string(py::str(array.dtype())));
    if (array.ndim() != dims)
        throw py::value_error(what + " must have " + std::to_string(dims) + " dimension" + (dims == 1 ? "" : "s") +
                              ", got " + std::to_string(array.ndim()));
    if (!(array.flags() & py::array::c_style)) throw py::value_error(what + " must be C-contiguous");
    if (!array.writeable()) throw py::value_error(what + " must be writeable");
    return py::reinterpret_borrow<py::array_t<float>>(array);
}

double sample_rate(const py::handle& value, const char* owner) {
    // real's finite check runs first, which matters because NaN fails both comparisons below and
    // would otherwise pass.
    const double sr = real(value, std::string(owner) + ": sr");
    if (sr < 1.0 || sr > 1e7)
        throw py::value_error(std::string(owner) + ": sr must be from 1 to 1e7 Hz, got " + text(value));
    return sr;
}

void check_attributes(const py::kwargs& kwargs, const char* owner, std::initializer_list<const char*> names) {
    for (const auto& item : kwargs) {
        const std::string name = py::str(item.first);
        if (std::none_of(names.begin(), names.end(), [&](const char* n) { return name == n; })) {
            std::string known;
            // The message names every allowed attribute, e.g. "(attributes: size, mode)"; empty
            // kwargs never throw.
            for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + n;
            throw py::type_error(std::string(owner) + ": unknown attribute '" + name + "' (attributes: " + known + ")");
        }
    }
}

std::unique_lock<std::mutex> hold_instance(std::mutex& busy) {
    // The GIL comes back when `released` is destroyed on return, so the caller holds both the GIL
    // and the lock until its unique_lock goes out of scope.
    py::gil_scoped_release released;
    return std::unique_lock<std::mutex>(busy);
}

}  // namespace lyr::python
