/*
 * Turns a ClassDescription into an indented JSON document whose keys keep the order they are
 * inserted in (ordered_json): name, size, signal, destructor, methods, instance, inlets, outlets,
 * attributes. Inlets and outlets share the ports helper. Each attribute carries its properties
 * keyed by name, a list of filters, and whether its setter and getter are custom or the host's.
 */
#include "describe_json.h"

#include <nlohmann/json.hpp>

namespace lyr::host {

namespace {

using json = nlohmann::ordered_json;

// "index" is the port's position in the list, counting from 0, so it matches the inlet or outlet
// number.
json ports(const std::vector<ClassDescription::Port>& list) {
    json out = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        json p = {{"index", i}, {"kind", list[i].kind}};
        p["assist"] = list[i].assist ? json(*list[i].assist) : json(nullptr);  // null: the class has no assist method
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace

std::string describe_json(const ClassDescription& d) {
    json out = {{"name", d.name}, {"size", d.size}, {"signal", d.signal}, {"destructor", d.destructor}};
    json methods = json::array();
    for (const auto& m : d.methods) methods.push_back({{"selector", m.selector}, {"kind", m.kind}});
    out["methods"] = std::move(methods);
    out["instance"] = d.instance;
    out["inlets"] = ports(d.inlets);
    out["outlets"] = ports(d.outlets);
    json attributes = json::array();
    for (const auto& a : d.attributes) {
        // Properties form an object keyed by property name, so two properties with the same name
        // leave only the last one.
        json properties = json::object();
        for (const auto& p : a.properties)
            properties[p.name] = {{"type", p.type}, {"flags", p.flags}, {"text", p.text}};
        json attribute = {{"name", a.name},
                          {"type", a.type},
                          {"size", a.size},
                          {"offset", a.offset},
                          {"properties", std::move(properties)}};
        json filters = json::array();
        // Clip is the only filter written, and the list stays empty without it; an unset bound is
        // null, so a clip with only a minimum shows "max": null.
        if (a.clip) {
            json clip = {{"filter", "clip"}};
            clip["min"] = a.min ? json(*a.min) : json(nullptr);
            clip["max"] = a.max ? json(*a.max) : json(nullptr);
            filters.push_back(std::move(clip));
        }
        attribute["filters"] = std::move(filters);
        attribute["setter"] = a.custom_setter ? "custom" : "host";
        attribute["getter"] = a.custom_getter ? "custom" : "host";
        attributes.push_back(std::move(attribute));
    }
    out["attributes"] = std::move(attributes);
    // dump(2) indents by two spaces; the added newline ends the output's last line.
    return out.dump(2) + "\n";
}

}  // namespace lyr::host
