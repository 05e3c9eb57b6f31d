// Messages from Pd to a binding, chosen by the rules of the embedded host,
// and attribute settings.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "pd_bridge.h"
#include "pd_records.h"

namespace lyrpd {

using namespace hostapi;

namespace {

using handler_none = void (*)(void*);
using handler_long = void (*)(void*, t_atom_long);
using handler_float = void (*)(void*, double);
using handler_gimme = void (*)(void*, t_symbol*, long, t_atom*);

constexpr long max_list = 32767;  // a 16-bit count

bool is_number(const t_atom& a) { return a.a_type == A_LONG || a.a_type == A_FLOAT; }

void refuse(Instance* instance, const char* selector) {
    const std::string text = instance->cls->name + ": doesn't understand \"" + selector + "\"";
    pd::error_line(instance->wrapper, text.c_str());
}

void call(Instance* instance, const Binding& m, t_symbol* selector, long count, const t_atom* atoms) {
    void* x = instance->record;
    std::vector<t_atom> copy(atoms, atoms + count);  // handlers may write to their atoms
    if (m.types.empty()) {
        reinterpret_cast<handler_none>(m.fn)(x);
    } else if (m.types[0] == A_LONG) {
        reinterpret_cast<handler_long>(m.fn)(x, count > 0 ? atom_getlong(&copy[0]) : 0);
    } else if (m.types[0] == A_FLOAT) {
        reinterpret_cast<handler_float>(m.fn)(x, count > 0 ? atom_getfloat(&copy[0]) : 0.0);
    } else if (m.types[0] == A_GIMME) {
        if (count > max_list) {
            const std::string text = instance->cls->name + ": \"" + selector->s_name + "\" with " + std::to_string(count) +
                                     " atoms is too long (at most " + std::to_string(max_list) + ")";
            pd::error_line(instance->wrapper, text.c_str());
            return;
        }
        reinterpret_cast<handler_gimme>(m.fn)(x, selector, count, copy.data());
    }
}

}  // namespace

void receive(Instance* instance, long inlet, t_symbol* selector, long count, const t_atom* atoms) {
    if (!instance || !instance->record) return;
    const t_class* c = instance->cls;
    const long previous = std::exchange(instance->current_inlet, inlet);
    for (auto* p : instance->proxies)
        if (p->number == inlet && p->stuffloc && !p->released) *p->stuffloc = inlet;

    const std::string sel = selector->s_name;
    const Binding* m = nullptr;
    const bool one_number = count == 1 && is_number(atoms[0]);
    if (sel == "float") {
        // Pd has only floats: a number goes to "float" where there is one, else to "int".
        if ((m = c->callable("float")) || (m = c->callable("int"))) call(instance, *m, selector, count, atoms);
        else if ((m = c->callable("list"))) call(instance, *m, gensym("list"), count, atoms);
        else refuse(instance, sel.c_str());
    } else if (sel == "list") {
        if ((m = c->callable("list"))) call(instance, *m, selector, count, atoms);
        else if (one_number && atoms[0].a_type == A_LONG && ((m = c->callable("int")) || (m = c->callable("float"))))
            call(instance, *m, selector, count, atoms);
        else if (one_number && ((m = c->callable("float")) || (m = c->callable("int")))) call(instance, *m, selector, count, atoms);
        else if (count == 0 && (m = c->callable("bang"))) call(instance, *m, selector, 0, atoms);
        else refuse(instance, sel.c_str());
    } else if ((m = c->callable(sel))) {
        call(instance, *m, selector, count, atoms);
    } else if (Attribute* a = c->find_attr(sel)) {
        set_attribute(instance->record, *a, count, atoms);
    } else {
        refuse(instance, sel.c_str());
    }
    instance->current_inlet = previous;
}

void set_attribute(t_object* x, Attribute& a, long count, const t_atom* atoms) {
    std::vector<t_atom> values(atoms, atoms + count);
    if (a.clip) {
        for (auto& v : values) {
            if (!is_number(v)) continue;
            double d = atom_getfloat(&v);
            if (a.use_min && d < a.min) d = a.min;
            if (a.use_max && d > a.max) d = a.max;
            if (v.a_type == A_LONG) atom_setlong(&v, static_cast<t_atom_long>(d));
            else atom_setfloat(&v, d);
        }
    }
    if (a.setter) {
        reinterpret_cast<t_attr_setter>(a.setter)(x, &a, count, values.data());
        return;
    }
    char* base = reinterpret_cast<char*>(x) + a.offset;
    const long n = std::min(count, a.size > 0 ? a.size : 1);
    const bool is_float = std::strcmp(a.type->s_name, "float32") == 0;
    for (long i = 0; i < n; ++i) {
        if (is_float) {
            const float f = static_cast<float>(atom_getfloat(&values[static_cast<size_t>(i)]));
            std::memcpy(base + i * sizeof(float), &f, sizeof f);
        } else {
            // A "long" attribute is a C long: clamped to what it holds.
            const t_atom_long v = atom_getlong(&values[static_cast<size_t>(i)]);
            const long l = static_cast<long>(std::clamp<t_atom_long>(v, std::numeric_limits<long>::min(),
                                                                      std::numeric_limits<long>::max()));
            std::memcpy(base + i * sizeof(long), &l, sizeof l);
        }
    }
}

}  // namespace lyrpd
