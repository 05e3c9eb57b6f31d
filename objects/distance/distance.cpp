// lyr.distance: stores up to 25 reference vectors under the keys 1 to 25 on
// the right inlet and answers every input on the left with the key of the
// closest reference, that reference's values as stored and the distances to
// all references.
#include <new>

#include "distance_core.h"
#include "host_api.h"
#include "module_frame.h"

using namespace hostapi;

namespace {

// Atoms for sending the closest values: room for the longest list stored so
// far, in one block with this header. A block outgrown while a send is in
// progress stays, chained behind the new one, until the outermost send
// returns: a receiver further down may still be reading it.
struct ValueAtoms {
    ValueAtoms* older;
    long capacity;
    t_atom* atoms() { return reinterpret_cast<t_atom*>(this + 1); }
};

struct t_distance {
    t_object ob;
    long mode;        // read back by the host's getter; the setter writes it from the core
    long useweights;  // written by the host; weights take part when exactly 1
    long inletnum;    // written by the host through the proxy
    void* proxy;
    void* key_outlet;
    void* values_outlet;
    void* distances_outlet;
    ValueAtoms* value_atoms;           // null until a list is stored
    long sending;                      // sends in progress (a receiver may send back into this object)
    lyr::distance::Distance distance;  // references, input, weights, metric and the last distances
};

t_class* distance_class = nullptr;

// A stored value as the atom it came in as.
void value_atom(t_atom* a, const lyr::core::Value& v) {
    switch (v.kind) {
        case lyr::core::Value::Kind::integer: atom_setlong(a, static_cast<t_atom_long>(v.number)); break;
        case lyr::core::Value::Kind::real: atom_setfloat(a, v.number); break;
        case lyr::core::Value::Kind::symbol: atom_setsym(a, gensym(v.name)); break;
        default:  // a type whose value the core cannot keep (a host's object): nothing
            a->a_type = A_NOTHING;
            a->a_w.w_long = 0;
            break;
    }
}

void distance_release_older(t_distance* x) {
    ValueAtoms* older = x->value_atoms ? x->value_atoms->older : nullptr;
    while (older) {
        ValueAtoms* next = older->older;
        sysmem_freeptr(older);
        older = next;
    }
    if (x->value_atoms) x->value_atoms->older = nullptr;
}

// Fires left to right after a computation: key, closest values, distances.
// Where no distance is a number there is no key and no values to send.
void distance_send(t_distance* x, bool computed) {
    if (!computed) return;
    const lyr::distance::Distance& d = x->distance;
    const int key = d.key();
    t_atom newlist[lyr::distance::kSlots];
    const auto distances = d.distances();
    for (std::size_t j = 0; j < distances.size(); ++j) lyr::frame::atom_setfloat_single(&newlist[j], distances[j]);
    const auto count = static_cast<short>(distances.size());
    ++x->sending;
    if (key != 0) {
        outlet_float(x->key_outlet, static_cast<double>(key));
        // Read after the key has gone out, as a receiver may have stored again.
        const auto values = d.stored(key);
        t_atom* atoms = x->value_atoms ? x->value_atoms->atoms() : nullptr;
        for (std::size_t i = 0; i < values.size(); ++i) value_atom(atoms + i, values[i]);
        outlet_list(x->values_outlet, nullptr, static_cast<short>(values.size()), atoms);
    }
    outlet_list(x->distances_outlet, nullptr, count, newlist);
    if (--x->sending == 0) distance_release_older(x);
}

// The attribute the host writes into the record, handed to the core before it computes.
lyr::distance::Distance& distance_core(t_distance* x) {
    x->distance.set_useweights(x->useweights);
    return x->distance;
}

void distance_float(t_distance* x, double f) { distance_send(x, distance_core(x).take_float(f)); }

void distance_int(t_distance* x, t_atom_long n) { distance_float(x, static_cast<double>(n)); }

// Room to send the longest list stored, taken before it is stored (storing is
// where the object takes memory), so that sending never allocates.
bool distance_reserve(t_distance* x, long count) {
    if (count <= (x->value_atoms ? x->value_atoms->capacity : 0)) return true;
    const auto bytes = static_cast<std::size_t>(count) * sizeof(t_atom) + sizeof(ValueAtoms);
    auto* block =
        bytes <= 0x7fffffff ? reinterpret_cast<ValueAtoms*>(sysmem_newptr(static_cast<long>(bytes))) : nullptr;
    if (!block) {
        post("lyr.distance : out of memory, list not stored");
        return false;
    }
    block->older = x->value_atoms;
    block->capacity = count;
    x->value_atoms = block;
    if (x->sending == 0) distance_release_older(x);
    return true;
}

void distance_list(t_distance* x, t_symbol*, long argc, t_atom* argv) {
    if (proxy_getinlet(&x->ob) == 1) {
        if (distance_reserve(x, argc - 1)) x->distance.store(lyr::frame::values(argc, argv));
        return;
    }
    distance_send(x, distance_core(x).take_list(lyr::frame::values(argc, argv)));
}

void distance_weights(t_distance* x, t_symbol*, long argc, t_atom* argv) {
    distance_send(x, distance_core(x).take_weights(lyr::frame::values(argc, argv)));
}

void distance_clear(t_distance* x) { x->distance.clear(); }

void distance_bang(t_distance* x) { distance_send(x, distance_core(x).bang()); }

void distance_order(t_distance* x, t_atom_long n) { distance_send(x, distance_core(x).take_order(n)); }

t_max_err distance_mode_set(t_distance* x, void*, long argc, t_atom* argv) {
    if (argc < 1 || !argv) return MAX_ERR_NONE;
    x->distance.set_mode(atom_getlong(argv));
    x->mode = x->distance.mode();
    return MAX_ERR_NONE;
}

void distance_assist(t_distance*, void*, long kind, long index, char* text) {
    static const char* const inlets[] = {"(int, list or float) Input",
                                         "(int) Keys, (int, list or float) Values to be compared"};
    static const char* const outlets[] = {"(int) Key of the closest values ", "(int, list or float) Closest values",
                                          "(list) Distances"};
    lyr::frame::assist_text(kind, index, text, inlets, outlets);
}

void* distance_new(t_symbol*, long argc, t_atom* argv) {
    auto* x = static_cast<t_distance*>(object_alloc(distance_class));
    if (!x) return nullptr;
    const lyr::distance::Settings settings;
    new (&x->distance) lyr::distance::Distance(settings, lyr::frame::host_allocator(), lyr::frame::host_reporter());
    x->useweights = settings.useweights;
    x->mode = x->distance.mode();
    x->value_atoms = nullptr;
    x->sending = 0;
    x->inletnum = 0;
    x->proxy = proxy_new(x, 1, &x->inletnum);
    x->distances_outlet = listout(x);
    x->values_outlet = listout(x);
    x->key_outlet = intout(x);
    attr_args_process(x, argc, argv);
    return x;
}

void distance_free(t_distance* x) {
    x->distance.~Distance();
    distance_release_older(x);
    sysmem_freeptr(x->value_atoms);
    object_free(x->proxy);
}

}  // namespace

static void distance_setup() {
    using lyr::frame::as_method;
    t_class* c = class_new("lyr.distance", as_method(distance_new), as_method(distance_free),
                           static_cast<long>(sizeof(t_distance)), nullptr, A_GIMME, 0);
    class_addmethod(c, as_method(distance_int), "int", A_LONG, 0);
    class_addmethod(c, as_method(distance_float), "float", A_FLOAT, 0);
    class_addmethod(c, as_method(distance_list), "list", A_GIMME, 0);
    class_addmethod(c, as_method(distance_assist), "assist", A_CANT, 0);
    class_addmethod(c, as_method(distance_clear), "clear", 0);
    class_addmethod(c, as_method(distance_bang), "bang", 0);
    class_addmethod(c, as_method(distance_weights), "weights", A_GIMME, 0);
    class_addmethod(c, as_method(distance_order), "order", A_LONG, 0);
    class_register(gensym("box"), c);
    distance_class = c;

    lyr::frame::Attribute(c, "useweights", "long", offsetof(t_distance, useweights))
        .style("onoff")
        .label("Use Weights")
        .save()
        .default_value("0")
        .order("1");
    lyr::frame::Attribute(c, "mode", "long", offsetof(t_distance, mode))
        .label("Mode")
        .style("enumindex")
        .enumvals("Manhattan \"Euclidean\" Minkowsky")
        .default_value("1")
        .setter(as_method(distance_mode_set))
        .save();

    lyr::frame::post_banner("lyr.distance");
}

LYR_MODULE_ENTRIES(distance_setup)
