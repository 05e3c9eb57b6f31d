// The host-API operations whose rules are the same in every host: classes and
// their method tables, attributes with their properties and filters, attribute
// arguments, object_method on attributes and console text. Each host links this
// file and supplies console_line().
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

#include "class_records.h"

namespace lyr::rules {

using namespace hostapi;

namespace {

// Builds a record that serves only as a tag: its address, stored as a handle header's o_class, is
// what is_kind compares. Only the name is filled in.
t_class handle_kind(const char* name) {
    t_class c;
    c.name = name;
    return c;
}

// Classes and attributes live as long as the process: the modules that bound
// their methods stay loaded, and a host's own class (Pd's) keeps pointing at them.
// The tables are never destroyed, so no static destructor at exit leaves the
// host's classes unreferenced.
std::vector<std::unique_ptr<t_class>>& all_classes() {
    // A function-local static, so it is built on first use whichever file's code calls class_new
    // first.
    static auto* all = new std::vector<std::unique_ptr<t_class>>;
    return *all;
}

// Each Attribute sits behind its own unique_ptr, so the header address handed out stays fixed
// while the vector grows.
std::vector<std::unique_ptr<Attribute>>& all_attributes() {
    static auto* all = new std::vector<std::unique_ptr<Attribute>>;
    return *all;
}

// Fails on a null class, attribute name or property, or an unknown attribute. A null type is
// stored as an empty string.
t_max_err add_property(t_class* c, const char* attrname, const char* property, t_symbol* type, long flags,
                       std::string text) {
    Attribute* a = c && attrname ? c->find_attr(attrname) : nullptr;
    if (!a || !property) return MAX_ERR_GENERIC;
    AttrProperty p{property, type ? type->s_name : "", flags, std::move(text)};
    // A property declared again replaces the earlier one in its original place, so declaration
    // order counts only first declarations.
    for (auto& q : a->properties)
        if (q.name == property) {
            q = std::move(p);
            return MAX_ERR_NONE;
        }
    a->properties.push_back(std::move(p));
    return MAX_ERR_NONE;
}

}  // namespace

// Only the addresses of these five records matter, so each handle kind is told apart by pointer
// comparison.
t_class attribute_kind = handle_kind("attribute");
t_class proxy_kind = handle_kind("proxy");
t_class clock_kind = handle_kind("clock");
t_class outlet_kind = handle_kind("outlet");
t_class chain64_kind = handle_kind("dsp64 chain");

// x must begin with a t_object, since its first field is read as one. Null gives false.
bool is_kind(const void* x, const t_class* kind) { return x && static_cast<const t_object*>(x)->o_class == kind; }

Attribute* attribute_of(void* handle) {
    // This relies on header being the first member of Attribute, so the handle's address is the
    // record's address.
    return is_kind(handle, &attribute_kind) ? reinterpret_cast<Attribute*>(handle) : nullptr;
}

// The Attribute record itself becomes the `attr` a class setter receives, together with a snapshot
// of its storage and filters.
void set_attribute(t_object* x, Attribute& a, long count, const t_atom* atoms) {
    set_attribute(x, &a, a.storage(), count, atoms);
}

}  // namespace lyr::rules

namespace hostapi {

using lyr::rules::Attribute;
using lyr::rules::Binding;

// Linear search in binding order, so when a selector is bound twice the first binding wins.
const Binding* t_class::find(std::string_view selector) const {
    for (const auto& m : methods)
        if (m.selector == selector) return &m;
    return nullptr;
}

const Binding* t_class::callable(std::string_view selector) const {
    const Binding* m = find(selector);
    return m && !m->is_private() ? m : nullptr;
}

// The first attribute of that name in declaration order, or null.
Attribute* t_class::find_attr(std::string_view attr_name) const {
    for (auto* a : attrs)
        if (a->name == attr_name) return a;
    return nullptr;
}

// Classes.

t_class* class_new(const char* name, method newm, method freem, long size, method, short type, ...) {
    auto c = std::make_unique<t_class>();
    c->name = name ? name : "";
    c->newm = newm;
    c->freem = freem;
    // Every instance has room for at least its header; for example, size 0 becomes
    // sizeof(t_object).
    c->size = std::max<long>(size, static_cast<long>(sizeof(t_object)));
    va_list args;
    // va_start after a promoted parameter (short) is undefined in the standard's
    // words, but the signature is the API's; GCC and clang on every target we build
    // take the right address, and the type goes out in full as the loop's first value.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
    va_start(args, type);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    // Short codes arrive promoted to int. Reading stops at a 0 terminator or after 8 codes, and a
    // first code of 0 records none.
    for (int t = type; t != 0 && c->new_types.size() < 8; t = va_arg(args, int))
        c->new_types.push_back(static_cast<short>(t));
    va_end(args);
    auto& all = lyr::rules::all_classes();
    all.push_back(std::move(c));
    return all.back().get();
}

t_max_err class_addmethod(t_class* c, method m, const char* name, ...) {
    if (!c || !name) return MAX_ERR_GENERIC;
    Binding b{name, m, {}};
    va_list args;
    va_start(args, name);
    // The caller must end the codes with 0; at most 8 are kept.
    for (int t = va_arg(args, int); t != 0 && b.types.size() < 8; t = va_arg(args, int))
        b.types.push_back(static_cast<short>(t));
    va_end(args);
    // Only the shapes call() dispatches on are accepted, plus A_CANT for a private binding. For
    // example, (A_LONG, A_LONG) is refused with a console line and never bound.
    const bool supported = b.types.empty() || (b.types.size() == 1 && (b.types[0] == A_LONG || b.types[0] == A_FLOAT ||
                                                                       b.types[0] == A_GIMME || b.types[0] == A_CANT));
    if (!supported) {
        post("%s: method \"%s\" has argument types this host does not take", c->name.c_str(), name);
        return MAX_ERR_GENERIC;
    }
    c->methods.push_back(std::move(b));
    return MAX_ERR_NONE;
}

void class_dspinit(t_class* c) {
    if (c) c->dsp = true;
}

// What an attribute handle answers; every other handle understands nothing here.
void* object_method(void* x, t_symbol* selector, ...) {
    if (!x || !selector) return nullptr;
    // Arguments are read in the order dsp_add64 passes them, so flags must be a long. The add is
    // skipped without a chain function, an owner or a routine.
    if (lyr::rules::is_kind(x, &lyr::rules::chain64_kind) && std::strcmp(selector->s_name, "dsp_add64") == 0) {
        va_list args;
        va_start(args, selector);
        auto* owner = va_arg(args, t_object*);
        auto routine = va_arg(args, t_perfroutine64);
        const long flags = va_arg(args, long);
        void* user = va_arg(args, void*);
        va_end(args);
        auto* chain = static_cast<lyr::rules::Chain64*>(x);
        if (chain->add && owner && routine) chain->add(*chain, owner, routine, flags, user);
        return nullptr;
    }
    // An attribute handle answers "gettype", "getname" and "setmethod"; any other selector falls
    // through to the console line.
    if (Attribute* a = lyr::rules::attribute_of(x)) {
        va_list args;
        va_start(args, selector);
        void* result = nullptr;
        const bool understood =
            lyr::rules::attribute_method(a->name, a->type, a->getter, a->setter, selector, args, result);
        va_end(args);
        if (understood) return result;
    }
    post("object_method: \"%s\" is not understood here", selector->s_name);
    return nullptr;
}

void notify_free(t_object*) {}

void dsp_add64(t_object* chain, t_object* x, t_perfroutine64 routine, long flags, void* userparam) {
    // Going through object_method makes the chain's add the single path, whether a class calls
    // dsp_add64 or object_method directly.
    object_method(chain, gensym("dsp_add64"), x, routine, flags, userparam);
}

// Attributes.

t_object* attr_offset_new(const char* name, t_symbol* type, long flags, method mget, method mset, long offset) {
    return attr_offset_array_new(name, type, 0, flags, mget, mset, 0, offset);
}

t_object* attr_offset_array_new(const char* name, t_symbol* type, long size, long, method mget, method mset, long,
                                long offset) {
    auto a = std::make_unique<Attribute>();
    a->header.o_class = &lyr::rules::attribute_kind;
    a->name = name ? name : "";
    // A null type defaults to "long", and a negative size becomes 0, a single value.
    a->type = type ? type : gensym("long");
    a->size = std::max<long>(size, 0);
    a->offset = offset;
    a->getter = mget;
    a->setter = mset;
    auto& all = lyr::rules::all_attributes();
    all.push_back(std::move(a));
    // The header is the handle the other calls take back; the attribute belongs to no class until
    // class_addattr.
    return &all.back()->header;
}

t_max_err class_addattr(t_class* c, t_object* attr) {
    Attribute* a = lyr::rules::attribute_of(attr);
    if (!c || !a) return MAX_ERR_GENERIC;
    // Adding the same attribute twice appends it twice, and find_attr returns the first. Adding it
    // to another class moves its owner.
    a->owner = c;
    c->attrs.push_back(a);
    return MAX_ERR_NONE;
}

t_max_err class_attr_addattr_parse(t_class* c, const char* attrname, const char* property, t_symbol* type, long flags,
                                   const char* text) {
    return lyr::rules::add_property(c, attrname, property, type, flags, text ? text : "");
}

// Values are separated by single spaces. Floats arrive promoted, so 'f' reads a double; for
// example, "lf" with 3 and 0.5 gives "3 0.500000".
t_max_err class_attr_addattr_format(t_class* c, const char* attrname, const char* property, t_symbol* type, long flags,
                                    const char* format, ...) {
    // The format names the kinds of the values that follow: s symbol, l long, f double.
    std::string text;
    va_list args;
    va_start(args, format);
    for (const char* f = format; f && *f; ++f) {
        if (!text.empty()) text += ' ';
        if (*f == 's') {
            t_symbol* s = va_arg(args, t_symbol*);
            text += s ? s->s_name : "";
        } else if (*f == 'l') {
            text += std::to_string(va_arg(args, long));
        } else if (*f == 'f') {
            text += std::to_string(va_arg(args, double));
        }
    }
    va_end(args);
    return lyr::rules::add_property(c, attrname, property, type, flags, std::move(text));
}

void* class_attr_get(t_class* c, t_symbol* attrname) {
    Attribute* a = c && attrname ? c->find_attr(attrname->s_name) : nullptr;
    return a ? &a->header : nullptr;
}

// A later call replaces the bounds. The filter then applies to every later set, including
// attribute arguments.
t_max_err attr_addfilter_clip(void* attr, double min, double max, long usemin, long usemax) {
    Attribute* a = lyr::rules::attribute_of(attr);
    if (!a) return MAX_ERR_GENERIC;
    a->clip = true;
    a->min = min;
    a->max = max;
    a->use_min = usemin != 0;
    a->use_max = usemax != 0;
    return MAX_ERR_NONE;
}

// x's header must point at its class record. Atoms before the first "@name" are skipped, and an
// unknown name posts a line while the rest still apply.
t_max_err attr_args_process(void* x, short count, t_atom* atoms) {
    auto* o = static_cast<t_object*>(x);
    if (!o || !o->o_class) return MAX_ERR_GENERIC;
    lyr::rules::for_each_attribute_argument(count, atoms, [o](const char* name, long n, const t_atom* values) {
        if (Attribute* a = o->o_class->find_attr(name)) lyr::rules::set_attribute(o, *a, n, values);
        else post("%s: no attribute \"%s\"", o->o_class->name.c_str(), name);
    });
    return MAX_ERR_NONE;
}

// Console.

void post(const char* format, ...) {
    // Each thread formats into its own buffer, and after a long line shorter ones need no
    // allocation.
    thread_local std::string text;  // keeps its room from line to line
    va_list args;
    va_start(args, format);
    lyr::rules::vformat_into(text, format, args);
    va_end(args);
    lyr::rules::console_line(text.c_str());
}

}  // namespace hostapi
