/*
 * Decides where a message to an instance goes and carries it there. route() picks a binding by
 * selector, falling back between "int", "float", "list" and "bang", and deliver() calls it or,
 * failing that, sets the attribute the selector names. call() casts the handler to the signature
 * its first argument code gives. set_attribute() sends atoms through the clip filter on a copy,
 * then on to the class's setter or into the instance's field. Copies live on a per-thread scratch
 * stack, and console text is formatted into strings whose room is kept.
 */
#include "message_rules.h"

#include "class_records.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace lyr::rules {

using namespace hostapi;

namespace {

using handler_none = void (*)(void*);
using handler_long = void (*)(void*, t_atom_long);
using handler_float = void (*)(void*, double);
using handler_gimme = void (*)(void*, t_symbol*, long, t_atom*);

// A list handler refuses counts above this: call() returns false and deliver() reports the message
// as too long.
constexpr long max_list = 32767;  // a 16-bit count

bool is_number(const t_atom& a) { return a.a_type == A_LONG || a.a_type == A_FLOAT; }

// A clipped value back to the host's integer, saturating at its range
// (-2^(bits-1) is exact as a double; every double below 2^(bits-1) is in range).
t_atom_long saturated_long(double d) {
    // For example, with 32-bit atoms 3e9 becomes 2147483647, -3e9 becomes -2147483648, 2.7 becomes
    // 2 and -2.7 becomes -2.
    constexpr double lo = static_cast<double>(std::numeric_limits<t_atom_long>::min());
    if (d <= lo) return std::numeric_limits<t_atom_long>::min();
    if (d >= -lo) return std::numeric_limits<t_atom_long>::max();
    return static_cast<t_atom_long>(std::trunc(d));
}

}  // namespace

Route route(const char* selector, long count, const t_atom* atoms, const t_class& c) {
    // The selector must be non-null, since it goes straight to strcmp.
    auto is = [selector](const char* name) { return std::strcmp(selector, name) == 0; };
    const bool one_number = count == 1 && is_number(atoms[0]);
    const Binding* m = nullptr;
    // A number tries its own handler, then the other numeric one, then "list". For example, an
    // "int" to a class with only a float handler calls that handler with selector "int", while a
    // class with only "list" gets selector "list".
    if (is("int") || is("float")) {
        const char* other = is("int") ? "float" : "int";
        if ((m = c.callable(selector)) || (m = c.callable(other))) return {m, selector, count};
        if ((m = c.callable("list"))) return {m, "list", count};
        return {};
    }
    if (is("list")) {
        if ((m = c.callable("list"))) return {m, selector, count};
        // A lone long prefers an int handler and a lone float prefers a float handler, but either
        // one takes the other numeric handler when its own is missing.
        if (one_number && atoms[0].a_type == A_LONG && ((m = c.callable("int")) || (m = c.callable("float"))))
            return {m, selector, count};
        if (one_number && ((m = c.callable("float")) || (m = c.callable("int")))) return {m, selector, count};
        // An empty list becomes a bang, and the route carries count 0.
        if (count == 0 && (m = c.callable("bang"))) return {m, selector, 0};
        return {};
    }
    // Private bindings are not callable, so a selector bound only as A_CANT falls through to the
    // attribute check.
    if ((m = c.callable(selector))) return {m, selector, count};
    if (c.find_attr(selector)) return {nullptr, selector, count, true};
    return {};
}

// The handler must have been bound with the signature its first code names. Long and float
// handlers given no atoms get 0.
bool call(void* x, const Binding& m, t_symbol* selector, long count, const t_atom* atoms) {
    if (m.types.empty()) {
        reinterpret_cast<handler_none>(m.fn)(x);
    } else if (m.types[0] == A_LONG) {
        reinterpret_cast<handler_long>(m.fn)(x, count > 0 ? atom_getlong(&atoms[0]) : 0);
    } else if (m.types[0] == A_FLOAT) {
        reinterpret_cast<handler_float>(m.fn)(x, count > 0 ? atom_getfloat(&atoms[0]) : 0.0);
    } else if (m.types[0] == A_GIMME) {
        // The check comes before the copy, so an oversized list never reaches the scratch stack.
        if (count > max_list) return false;
        const ScratchCopy<t_atom> copy(atom_scratch(), atoms,
                                       static_cast<size_t>(std::max(count, 0L)));  // handlers may write to their atoms
        reinterpret_cast<handler_gimme>(m.fn)(x, selector, count, copy.data());
    }
    return true;
}

std::string deliver(t_object* x, const t_class& c, t_symbol* selector, long count, const t_atom* atoms) {
    // gensym re-interns the route's selector, which is "list" when route() renamed the message.
    const Route r = route(selector->s_name, count, atoms, c);
    if (r.binding) {
        // The refusal reports the count the sender gave.
        if (!call(x, *r.binding, gensym(r.selector), r.count, atoms)) return too_long(c.name, r.selector, count);
    } else if (r.attribute) {
        // An attribute set gets the original selector's atoms and count unchanged.
        set_attribute(x, *c.find_attr(selector->s_name), count, atoms);
    } else {
        // The text is built only on failure, so a delivered message allocates no string.
        return c.name + ": doesn't understand \"" + selector->s_name + "\"";
    }
    return {};
}

std::string too_long(const std::string& class_name, const char* selector, long count) {
    return class_name + ": \"" + selector + "\" with " + std::to_string(count) + " atoms is too long (at most " +
           std::to_string(max_list) + ")";
}

// Variadic arguments are read only for "setmethod": first a t_symbol*, then a method. A null
// "which", or one other than "get" or "set", changes nothing but still counts as understood, with
// a null result.
bool attribute_method(const std::string& name, t_symbol* type, method& getter, method& setter, t_symbol* selector,
                      va_list args, void*& result) {
    const std::string sel = selector->s_name;
    if (sel == "gettype") {
        result = type;
        return true;
    }
    if (sel == "getname") {
        result = gensym(name.c_str());
        return true;
    }
    if (sel != "setmethod") return false;
    auto* which = va_arg(args, t_symbol*);
    method m = va_arg(args, method);
    if (which && std::strcmp(which->s_name, "get") == 0) getter = m;
    else if (which && std::strcmp(which->s_name, "set") == 0) setter = m;
    result = nullptr;
    return true;
}

void set_attribute(void* x, void* attr, const AttrStorage& a, long count, const t_atom* atoms) {
    // The copy keeps the filter from writing to the caller's atoms. A negative count copies
    // nothing.
    const ScratchCopy<t_atom> scratch(atom_scratch(), atoms, static_cast<size_t>(std::max(count, 0L)));
    t_atom* values = scratch.data();
    if (a.clip) {
        // Every value goes through the clip, whatever its type: a symbol (or any
        // atom without a number) reads as 0, as does NaN, which no bound would catch.
        const bool is_float = std::strcmp(a.type->s_name, "float32") == 0;
        for (long i = 0; i < count; ++i) {
            t_atom& v = values[i];
            double d = is_number(v) ? atom_getfloat(&v) : 0.0;
            if (std::isnan(d)) d = 0.0;
            if (a.use_min && d < a.min) d = a.min;
            if (a.use_max && d > a.max) d = a.max;
            // Longs stay longs and floats stay floats. A non-number becomes a long on a "long"
            // attribute and a float on a "float32" one. For example, with max 10, a float 12.5
            // becomes float 10.0, and with min 1 a symbol becomes 1.
            if (v.a_type == A_LONG || (!is_number(v) && !is_float)) atom_setlong(&v, saturated_long(d));
            else atom_setfloat(&v, d);
        }
    }
    // A setter gets every atom, clipped, however many the attribute's size declares.
    if (a.setter) {
        reinterpret_cast<t_attr_setter>(a.setter)(x, attr, count, values);
        return;
    }
    char* base = static_cast<char*>(x) + a.offset;
    // For example, size 3 with 5 atoms writes 3 elements, and size 3 with 2 atoms writes the first
    // two and leaves the third as it was. A single value takes only the first atom.
    const long n = std::min(count, a.size > 0 ? a.size : 1);
    const bool is_float = std::strcmp(a.type->s_name, "float32") == 0;
    for (long i = 0; i < n; ++i) {
        const t_atom& v = values[i];
        if (is_float) {
            const float f = static_cast<float>(atom_getfloat(&v));
            // memcpy writes the field with no alignment needed at the offset. Float elements sit
            // sizeof(float) apart.
            std::memcpy(base + i * sizeof(float), &f, sizeof f);
        } else {
            // A "long" field holds 32 bits (a C long on Windows): the full value is
            // clamped to that range before it is stored, on every platform alike.
            const long l = static_cast<long>(std::clamp<t_atom_long>(
                atom_getlong(&v), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            // For example, a long atom of 5000000000 with 64-bit atoms is stored as 2147483647.
            std::memcpy(base + i * sizeof(long), &l, sizeof l);
        }
    }
}

void for_each_attribute_argument(long count, const t_atom* atoms,
                                 const std::function<void(const char*, long, const t_atom*)>& set) {
    // A symbol whose first character is '@' starts a group.
    auto is_name = [](const t_atom& a) { return a.a_type == A_SYM && a.a_w.w_sym->s_name[0] == '@'; };
    for (long i = 0; i < count;) {
        if (!is_name(atoms[i])) {
            ++i;
            continue;
        }
        // The group name skips the '@', so a bare "@" names the empty attribute.
        const char* name = atoms[i].a_w.w_sym->s_name + 1;
        const long first = ++i;
        while (i < count && !is_name(atoms[i])) ++i;
        set(name, i - first, atoms + first);
    }
}

ScratchStack<t_atom>& atom_scratch() {
    // Each thread nests its copies on its own stack, so no lock is needed.
    thread_local ScratchStack<t_atom> stack;
    return stack;
}

// Positive values, including +infinity, pass through unchanged; -infinity is negative and becomes
// 0.
double clock_delay_ms(double ms) { return std::isnan(ms) || ms < 0 ? 0.0 : ms; }

void vformat_into(std::string& out, const char* format, va_list args) {
    if (!format) {
        out.clear();
        return;
    }
    // The string is spread to its full capacity so the first try can use all the room kept from
    // earlier lines. The size+1 bound counts the terminator position std::string keeps after its
    // characters.
    out.resize(out.capacity());
    va_list copy;
    va_copy(copy, args);
    // Formatting reads from a copy so that `args` is still unread if a second pass is needed.
    const int n = std::vsnprintf(out.data(), out.size() + 1, format, copy);
    va_end(copy);
    if (n < 0) {
        out.assign(format);
    } else if (static_cast<size_t>(n) > out.size()) {
        out.resize(static_cast<size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    } else {
        out.resize(static_cast<size_t>(n));
    }
}

std::string vformat(const char* format, va_list args) {
    // The string is new on each call, so unlike vformat_into it keeps no room between lines.
    std::string text;
    vformat_into(text, format, args);
    return text;
}

}  // namespace lyr::rules
