// A class as the host sees it, for --describe and the tools that read classes.
#include <cstring>
#include <optional>

#include "embedded_host.h"
#include "host_state.h"

namespace lyr::host {

// Describing a class: its bindings, its inlets and outlets with their assist
// texts (from an instance made without arguments), and its attributes.
static std::string kind_name(const std::vector<short>& types) {
    // Only the first argument type names the kind: a binding with no types reads "none", and one
    // whose first type is A_CANT reads "private", the kind the fuzz harness's learn leaves out.
    if (types.empty()) return "none";
    switch (types[0]) {
        case A_LONG: return "int";
        case A_FLOAT: return "float";
        case A_GIMME: return "any";
        case A_CANT: return "private";
        default: return "?";
    }
}

// find_class throws HostError for an unknown class, so no partial description comes back; methods
// and attributes come from the class, inlets and outlets from a temporary instance.
ClassDescription Host::describe_class(const std::string& class_name) {
    HostState& s = state();
    t_class* c = find_class(class_name);
    ClassDescription d;
    d.name = c->name;
    d.size = c->size;
    d.signal = c->dsp;
    d.destructor = c->freem != nullptr;
    for (const auto& m : c->methods) d.methods.push_back({m.selector, kind_name(m.types)});

    // create throws if an instance already holds this name; the temporary is freed again before
    // the attributes are read.
    std::string temp = " describe ";
    if (create(temp, class_name, std::vector<t_atom>{})) {
        d.instance = true;
        t_object* x = s.find(temp);
        const t_method_binding* assist = c->find("assist");
        // The buffer is primed with a one-byte marker: nullopt means the class has no assist
        // method, and an empty string means assist left the marker as it was.
        auto text_for = [&](long kind, long index) -> std::optional<std::string> {
            char buffer[512] = "";
            if (!assist) return std::nullopt;
            std::strcpy(buffer, "\x01");
            reinterpret_cast<void (*)(void*, void*, long, long, char*)>(assist->fn)(x, nullptr, kind, index, buffer);
            if (std::strcmp(buffer, "\x01") == 0) return std::string();
            return std::string(buffer);
        };
        // Inlets numbered below signal_inlets are reported as signal inlets, the rest as message
        // inlets.
        const long ins = inlet_count(x);
        for (long i = 0; i < ins; ++i)
            d.inlets.push_back({i < x->o_host->signal_inlets ? "signal" : "message", text_for(ASSIST_INLET, i)});
        const auto& outs = x->o_host->outlets;
        for (size_t i = 0; i < outs.size(); ++i)
            d.outlets.push_back(
                {outs[i]->type.empty() ? "any" : outs[i]->type, text_for(ASSIST_OUTLET, static_cast<long>(i))});
        free(temp);
    }
    for (const auto* a : c->attrs) {
        ClassDescription::Attribute da;
        da.name = a->name;
        da.type = a->type->s_name;
        da.size = a->size;
        da.offset = a->offset;
        for (const auto& p : a->properties) da.properties.push_back({p.name, p.type, p.flags, p.text});
        da.clip = a->clip;
        // A bound is filled in only when clipping is on and that bound is in use.
        if (a->clip && a->use_min) da.min = a->min;
        if (a->clip && a->use_max) da.max = a->max;
        da.custom_setter = a->setter != nullptr;
        da.custom_getter = a->getter != nullptr;
        d.attributes.push_back(std::move(da));
    }
    return d;
}

}  // namespace lyr::host
