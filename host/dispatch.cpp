// Message delivery and attribute access.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "host_state.h"

namespace lyr::host {

// current_inlet is saved and restored around the call, so a delivery nested in a handler (an
// outlet feeding back into this object) leaves the outer delivery's inlet as it was.
void deliver(t_object* x, long inlet, t_symbol* selector, long count, const t_atom* atoms) {
    t_host_object* h = x->o_host;
    long previous = h->current_inlet;
    h->current_inlet = inlet;
    // Each proxy with this inlet number and a stuff location gets the inlet number written there
    // before the handler runs.
    for (auto* p : h->proxies)
        if (p->number == inlet && p->stuffloc) *p->stuffloc = inlet;
    const std::string failure = lyr::rules::deliver(x, *x->o_class, selector, count, atoms);
    // A refused message is posted, not thrown, so the session goes on.
    if (!failure.empty()) post("%s", failure.c_str());
    h->current_inlet = previous;
}

// A custom getter's block is copied out and handed back with sysmem_freeptr; a null block gives no
// values. Otherwise values are read from the object at the attribute's offset: size 0 counts as
// one, "float32" reads floats and any other type reads C longs, so three float32 values at offset
// 40 come from bytes 40 to 51.
std::vector<t_atom> attr_get_values(t_object* x, const t_host_attr* a) {
    std::vector<t_atom> out;
    if (a->getter) {
        long count = 0;
        t_atom* atoms = nullptr;
        reinterpret_cast<t_attr_getter>(a->getter)(x, const_cast<t_host_attr*>(a), &count, &atoms);
        if (atoms) {
            out.assign(atoms, atoms + count);
            sysmem_freeptr(atoms);
        }
        return out;
    }
    const char* base = reinterpret_cast<const char*>(x) + a->offset;
    long n = a->size > 0 ? a->size : 1;
    bool is_float = std::strcmp(a->type->s_name, "float32") == 0;
    for (long i = 0; i < n; ++i) {
        t_atom v;
        if (is_float) {
            float f;
            std::memcpy(&f, base + i * sizeof(float), sizeof f);
            atom_setfloat(&v, f);
        } else {
            long l;  // a "long" attribute is a C long
            std::memcpy(&l, base + i * sizeof(long), sizeof l);
            atom_setlong(&v, l);
        }
        out.push_back(v);
    }
    return out;
}

void attr_set_values(t_object* x, t_host_attr* a, long count, const t_atom* atoms) {
    lyr::rules::set_attribute(x, *a, count, atoms);
}

}  // namespace lyr::host
