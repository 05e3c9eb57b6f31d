/*
 * Prints a ClassDescription as plain lines: a class header, one line per method, one per inlet and
 * outlet when the constructor produced an instance, and one per attribute with its properties,
 * clip bounds and custom accessors indented by two spaces below it. Names and texts are put
 * between double quotes as they are.
 */
#include "describe_text.h"

#include <sstream>

namespace lyr::host {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string describe_text(const ClassDescription& d) {
    std::ostringstream out;
    out << "class " << quoted(d.name) << " size " << d.size << (d.signal ? " signal" : "") << " destructor "
        << (d.destructor ? "yes" : "none") << "\n";
    for (const auto& m : d.methods) out << "method " << quoted(m.selector) << " " << m.kind << "\n";
    // Three cases are kept apart: no assist method prints "(no assist)", an empty assist text "(no
    // text)", anything else its text in quotes.
    auto assist_text = [](const std::optional<std::string>& text) {
        if (!text) return std::string("(no assist)");
        return text->empty() ? std::string("(no text)") : quoted(*text);
    };
    if (d.instance) {
        // Inlets name their kind only when it is "signal"; outlets below always print their kind.
        for (size_t i = 0; i < d.inlets.size(); ++i)
            out << "inlet " << i << (d.inlets[i].kind == "signal" ? " signal " : " ") << assist_text(d.inlets[i].assist)
                << "\n";
        for (size_t i = 0; i < d.outlets.size(); ++i)
            out << "outlet " << i << " " << d.outlets[i].kind << " " << assist_text(d.outlets[i].assist) << "\n";
    } else {
        out << "(the constructor gave no instance)\n";
    }
    for (const auto& a : d.attributes) {
        out << "attribute " << quoted(a.name) << " " << a.type;
        // A size of 0 or less prints no brackets; a size of 4 reads as TYPE[4].
        if (a.size > 0) out << "[" << a.size << "]";
        out << " offset " << a.offset << "\n";
        for (const auto& p : a.properties)
            out << "  " << p.name << " " << p.type << " flags " << p.flags << " " << quoted(p.text) << "\n";
        // Bounds that are unset are left out, so a clip with neither prints just "clip".
        if (a.clip) {
            out << "  clip";
            if (a.min) out << " min " << *a.min;
            if (a.max) out << " max " << *a.max;
            out << "\n";
        }
        if (a.custom_setter) out << "  setter custom\n";
        if (a.custom_getter) out << "  getter custom\n";
    }
    return out.str();
}

}  // namespace lyr::host
