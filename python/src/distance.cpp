// lyr.distance: the matcher over the module's own atoms.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "distance_core.h"

namespace lyr::python {

namespace {

class Distance {
public:
    Distance(const py::handle& mode, const py::handle& useweights) : distance_({}, {}, lines_.reporter()) {
        set_mode(mode);
        set_useweights(useweights);
    }

    void store(const py::handle& key, const py::handle& values) {
        const auto k = integer(key, "lyr.Distance: key", 1, lyr::distance::kSlots);
        DoubleArray v = list(values, "lyr.Distance: values");
        lines_.lines.clear();
        const auto result = distance_.store(lyr::core::Value::integer(static_cast<double>(k)), view(v));
        if (result == lyr::distance::StoreResult::no_memory) throw std::bad_alloc();
        if (result != lyr::distance::StoreResult::stored)
            throw py::value_error("lyr.Distance: nothing stored: " + lines_.joined());
    }
    void clear() { distance_.clear(); }
    void weights(const py::handle& values) {
        DoubleArray v = list(values, "lyr.Distance: weights");
        distance_.take_weights(view(v));
        lines_.lines.clear();
    }

    // The key of the closest reference, its values as stored and the distances
    // to every key up to the highest stored (-1 for an empty key); None while
    // nothing is stored or when no distance is a number. A number sets every
    // input element; no input matches the input in force again.
    py::object match(const py::handle& input) {
        bool computed = false;
        if (input.is_none()) {
            computed = distance_.bang();
        } else if (is_number(input)) {
            computed = distance_.take_float(atom_number(input, "lyr.Distance: input"));
        } else {
            DoubleArray v = list(input, "lyr.Distance: input");
            computed = distance_.take_list(view(v));
        }
        lines_.lines.clear();
        if (!computed || distance_.key() == 0) return py::none();
        const auto stored = distance_.values();
        py::array_t<float> values(static_cast<py::ssize_t>(stored.size()));
        for (std::size_t i = 0; i < stored.size(); ++i) values.mutable_data()[i] = static_cast<float>(stored[i].number);
        const auto d = distance_.distances();
        py::array_t<float> distances(static_cast<py::ssize_t>(d.size()));
        for (std::size_t j = 0; j < d.size(); ++j) distances.mutable_data()[j] = static_cast<float>(d[j]);
        return py::make_tuple(distance_.key(), values, distances);
    }

    int32_t mode() const { return distance_.mode(); }
    // Setting the mode, even to the one in force, sets the order to mode + 1.
    void set_mode(const py::handle& v) { distance_.set_mode(integer(v, "lyr.Distance: mode", 0, 2)); }
    int32_t order() const { return distance_.order(); }
    void set_order(const py::handle& v) {
        if (!distance_.set_order(integer(v, "lyr.Distance: order", 1, std::numeric_limits<int32_t>::max())))
            throw py::value_error("lyr.Distance: the order is set in Minkowski mode (mode=2) only");
    }
    int32_t useweights() const { return distance_.useweights(); }
    void set_useweights(const py::handle& v) { distance_.set_useweights(flag(v, "lyr.Distance: useweights")); }
    int count() const { return distance_.count(); }

private:
    // A list of numbers as the object's float atoms hold them.
    static DoubleArray list(const py::handle& values, const std::string& what) {
        DoubleArray v = atom_array(values, what, 1, 1);
        if (v.shape(0) == 0) throw py::value_error(what + " must not be empty");
        if (v.shape(0) > std::numeric_limits<short>::max())
            throw py::value_error(what + ": a list has at most 32767 elements, got " + std::to_string(v.shape(0)));
        return v;
    }
    static lyr::core::Values view(const DoubleArray& v) {
        return {v.data(), static_cast<std::size_t>(v.shape(0)), sizeof(double),
                [](const void* p) { return lyr::core::Value::real(*static_cast<const double*>(p)); }};
    }

    Lines lines_;
    lyr::distance::Distance distance_;
};

}  // namespace

void bind_distance(py::module_& m) {
    py::class_<Distance>(m, "Distance")
        .def(py::init<const py::handle&, const py::handle&>(), py::arg("mode"), py::arg("useweights"))
        .def("store", &Distance::store, py::arg("key"), py::arg("values"))
        .def("clear", &Distance::clear)
        .def("weights", &Distance::weights, py::arg("values"))
        .def("match", &Distance::match, py::arg("x"))
        .def_property("mode", &Distance::mode, &Distance::set_mode)
        .def_property("order", &Distance::order, &Distance::set_order)
        .def_property("useweights", &Distance::useweights, &Distance::set_useweights)
        .def_property_readonly("count", &Distance::count);
}

}  // namespace lyr::python
