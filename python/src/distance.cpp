// lyr.distance: the matcher over the module's own atoms.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "arguments.h"
#include "bindings.h"
#include "distance_core.h"

namespace lyr::python {

namespace {

// An atom as the Python side hands it to the core: a number, int for the key.
struct PyAtom {
    double value;
    bool integer;
};
lyr::distance::Atom read_atom(const void* p) {
    const auto* a = static_cast<const PyAtom*>(p);
    return a->integer ? lyr::distance::Atom::integer(a->value) : lyr::distance::Atom::real(a->value);
}

class Distance {
public:
    Distance(const py::handle& mode, const py::handle& useweights) : matcher_({}, lines_.reporter()) {
        set_mode(mode);
        set_useweights(useweights);
    }

    void store(const py::handle& key, const py::handle& values) {
        const auto k = integer(key, "lyr.Distance: key", 1, lyr::distance::kSlots);
        std::vector<PyAtom> message{{static_cast<double>(k), true}};
        append(message, values, "lyr.Distance: values");
        lines_.lines.clear();
        const auto result = matcher_.store(list(message));
        if (result == lyr::distance::StoreResult::no_memory) throw std::bad_alloc();
        if (result != lyr::distance::StoreResult::stored)
            throw py::value_error("lyr.Distance: nothing stored: " + lines_.joined());
    }
    void clear() { matcher_.clear(); }
    void weights(const py::handle& values) {
        std::vector<PyAtom> list_values;
        append(list_values, values, "lyr.Distance: weights");
        matcher_.set_weights(list(list_values));
    }

    // The key of the closest reference, its values as stored and the distances
    // to every key up to the highest stored (-1 for an empty key); None while
    // nothing is stored. A number sets every input element; no input matches
    // the input in force again.
    py::object match(const py::handle& input) {
        if (!input.is_none()) {
            if (is_number(input)) {
                matcher_.set_input_value(atom_number(input, "lyr.Distance: input"));
            } else {
                std::vector<PyAtom> values;
                append(values, input, "lyr.Distance: input");
                matcher_.set_input(list(values));
            }
        }
        if (matcher_.count() == 0 || !matcher_.compute(static_cast<double>(order_), useweights_ == 1)) return py::none();
        const int slot = matcher_.closest() - 1;
        const auto* stored = static_cast<const PyAtom*>(matcher_.stored_values(slot));
        std::vector<float> values(matcher_.stored_count(slot));
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(stored[i].value);
        std::vector<float> distances(static_cast<std::size_t>(matcher_.count()));
        for (int j = 0; j < matcher_.count(); ++j) distances[static_cast<std::size_t>(j)] = static_cast<float>(matcher_.distance(j));
        const auto n = static_cast<py::ssize_t>(values.size());
        const auto m = static_cast<py::ssize_t>(distances.size());
        return py::make_tuple(matcher_.closest(), owned_array(std::move(values), {n}),
                              owned_array(std::move(distances), {m}));
    }

    int32_t mode() const { return mode_; }
    // Setting the mode, even to the one in force, sets the order to mode + 1.
    void set_mode(const py::handle& v) {
        mode_ = static_cast<int32_t>(integer(v, "lyr.Distance: mode", 0, 2));
        order_ = lyr::distance::order_for_mode(mode_);
    }
    int32_t order() const { return order_; }
    void set_order(const py::handle& v) {
        const auto p = integer(v, "lyr.Distance: order", 1, std::numeric_limits<int32_t>::max());
        if (mode_ != 2) throw py::value_error("lyr.Distance: the order is set in Minkowski mode (mode=2) only");
        order_ = static_cast<int32_t>(p);
    }
    int32_t useweights() const { return useweights_; }
    void set_useweights(const py::handle& v) { useweights_ = flag(v, "lyr.Distance: useweights"); }
    int count() const { return matcher_.count(); }

private:
    static void append(std::vector<PyAtom>& atoms, const py::handle& values, const std::string& what) {
        DoubleArray v = atom_array(values, what, 1, 1);
        if (v.shape(0) == 0) throw py::value_error(what + " must not be empty");
        if (v.shape(0) > std::numeric_limits<short>::max())
            throw py::value_error(what + ": a list has at most 32767 elements, got " + std::to_string(v.shape(0)));
        for (py::ssize_t i = 0; i < v.shape(0); ++i) atoms.push_back({v.data()[i], false});
    }
    static lyr::distance::AtomList list(const std::vector<PyAtom>& atoms) {
        return {atoms.data(), atoms.size(), sizeof(PyAtom), read_atom};
    }

    Lines lines_;
    lyr::distance::Matcher matcher_;
    int32_t mode_ = 1;
    int32_t order_ = 2;
    int32_t useweights_ = 0;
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
