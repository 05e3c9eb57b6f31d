/*
 * Implements the shared module pieces that module_frame.h declares: attribute declaration, the
 * creation-argument count, the banner, the assist texts, and the adapters that give a core the
 * host's atoms, allocator and console. An Attribute keeps its class, name and attribute object, so
 * chained property calls reach the same attribute. The constructor must run before any property
 * call, since it is what adds the attribute to the class. Name-based properties look the attribute
 * up through the class, while the clip filters use the stored object directly.
 */
#include "module_frame.h"

namespace lyr::frame {

Attribute::Attribute(t_class* c, const char* name, t_object* attribute)
    : class_(c), name_(name), attribute_(attribute) {
    // The attribute is added here, so the later class_attr_get and class_attr_addattr calls can
    // find it by name.
    class_addattr(c, attribute);
}

// Null getter and setter select the host's standard accessors; flags 0.
Attribute::Attribute(t_class* c, const char* name, const char* type, long offset)
    : Attribute(c, name, attr_offset_new(name, gensym(type), 0, nullptr, nullptr, offset)) {}

Attribute Attribute::array(t_class* c, const char* name, const char* type, long size, long offset) {
    return Attribute(c, name, attr_offset_array_new(name, gensym(type), size, 0, nullptr, nullptr, 0, offset));
}

Attribute& Attribute::label(const char* text) {
    class_attr_addattr_format(class_, name_, "label", gensym("symbol"), 0, "s", gensym(text));
    return *this;
}

Attribute& Attribute::style(const char* text) {
    class_attr_addattr_parse(class_, name_, "style", gensym("symbol"), 0, text);
    return *this;
}

Attribute& Attribute::enumvals(const char* text) {
    class_attr_addattr_parse(class_, name_, "enumvals", gensym("atom"), 0, text);
    return *this;
}

Attribute& Attribute::order(const char* text) {
    class_attr_addattr_parse(class_, name_, "order", gensym("long"), 0, text);
    return *this;
}

// Typed as the attribute itself is.
Attribute& Attribute::default_value(const char* text) {
    // The attribute is asked for its own type, so a "long" attribute's default parses as a long
    // and a "float32" one's as a float.
    auto* type = static_cast<t_symbol*>(object_method(class_attr_get(class_, gensym(name_)), gensym("gettype")));
    class_attr_addattr_parse(class_, name_, "default", type, 0, text);
    return *this;
}

Attribute& Attribute::save() {
    class_attr_addattr_parse(class_, name_, "save", gensym("long"), 1, "1");
    return *this;
}

Attribute& Attribute::setter(method set) {
    void* a = class_attr_get(class_, gensym(name_));
    object_method(a, gensym("setmethod"), gensym("get"), nullptr);
    object_method(a, gensym("setmethod"), gensym("set"), set);
    return *this;
}

Attribute& Attribute::clip(double min, double max) {
    attr_addfilter_clip(attribute_, min, max, 1, 1);
    return *this;
}

Attribute& Attribute::clip_min(double min) {
    // usemax is 0, so the 0.0 maximum is ignored and only the lower bound applies.
    attr_addfilter_clip(attribute_, min, 0.0, 1, 0);
    return *this;
}

long creation_argument_count(long argc, const t_atom* argv) {
    long n = 0;
    while (n < argc && !(atom_gettype(&argv[n]) == A_SYM && atom_getsym(&argv[n])->s_name[0] == '@')) ++n;
    return n;
}

void post_banner(const char* class_name) {
    // The class name may not contain a formatting directive; pass it as an argument.
    post("%s : by the lyr authors", class_name);
    post("lyr : analysis and data objects");
}

void assist_text(long kind, long index, char* text, std::span<const char* const> inlets,
                 std::span<const char* const> outlets) {
    // Any kind other than ASSIST_INLET reads the outlet texts.
    std::span<const char* const> texts = kind == ASSIST_INLET ? inlets : outlets;
    if (index < 0 || static_cast<size_t>(index) >= texts.size()) return;
    std::sprintf(text, "%s", texts[static_cast<size_t>(index)]);
}

}  // namespace lyr::frame

namespace lyr::frame {

lyr::core::Values values(long argc, const t_atom* argv) {
    // A captureless lambda converts to the plain function pointer Values::read expects.
    constexpr auto read = [](const void* item) {
        const auto* a = static_cast<const t_atom*>(item);
        switch (atom_gettype(a)) {
            case A_LONG: return lyr::core::Value::integer(static_cast<double>(atom_getlong(a)));
            case A_FLOAT: return lyr::core::Value::real(atom_getfloat(a));
            case A_SYM: return lyr::core::Value::symbol(atom_getsym(a)->s_name);
            default: return lyr::core::Value::unknown(atom_gettype(a));
        }
    };
    // Empty or null input yields count 0 with a valid stride and reader, so tail() and empty()
    // still work.
    if (argc <= 0 || !argv) return {nullptr, 0, sizeof(t_atom), read};
    return {argv, static_cast<std::size_t>(argc), sizeof(t_atom), read};
}

lyr::core::Allocator host_allocator() {
    lyr::core::Allocator a;
    a.allocate = [](std::size_t bytes) -> void* {
        // A null return is what a core already treats as running out of memory.
        if (bytes > static_cast<std::size_t>(0x7fffffff)) return nullptr;  // beyond what the host allocator takes
        return sysmem_newptr(static_cast<long>(bytes));
    };
    a.release = [](void* block) { sysmem_freeptr(block); };
    return a;
}

lyr::core::Reporter host_reporter() {
    lyr::core::Reporter r;
    // The text goes in as an argument, so a '%' inside it is printed rather than read as a
    // directive.
    r.line = [](void*, const char* text) { post("%s", text); };
    return r;
}

}  // namespace lyr::frame
