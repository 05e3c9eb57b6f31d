/*
 * Draws random atoms for the validator from one seeded engine, so the same seed gives the same
 * draws. number picks a size class or, for an attribute with clip bounds, a value within two of a
 * bound; atom wraps number with occasional symbols; atoms, list_length, creation_arguments,
 * attribute_setting and message build on these two. The moderate flag passed by reference is only
 * ever cleared, never set, so a caller sets it true before its draws and reads it after them.
 */
#include "hostile_values.h"

#include <cmath>
#include <limits>

namespace lyr::validate {

using namespace hostapi;

namespace {

constexpr double kModerate = 1e6;
constexpr double kTiny = 1e-30;

const char* const kSymbols[] = {"foo", "",        "bang", "list", "int", "float", "set",
                                "@",   "@nosuch", "1",    "-",    "inf", "nan"};
const char* const kUnknownSelectors[] = {"foo", "set", "clear", "reset", "open", "anything", "@interval"};

}  // namespace

t_atom HostileValues::number(bool& moderate, const AttributeInfo* attr) {
    t_atom a;
    double v = 0;
    bool integer = chance(0.5);
    // With a min of 0 and no max, the edge is 0 and v is one of -2, -1, 0, 1 or 2; with only a
    // max, the edge is always that max.
    if (attr && (attr->has_min || attr->has_max) && chance(0.3)) {
        const double edge = attr->has_min && (!attr->has_max || chance(0.5)) ? attr->min : attr->max;
        v = edge + below(5) - 2;
    } else {
        // Twelve equally likely kinds, the default being the powers of two from 1 to 2^19.
        switch (below(12)) {
            case 0: v = 0; break;
            case 1: v = below(3) - 1; break;
            case 2: v = below(300) - 20; break;
            case 3: v = below(70000) - 1000; break;
            case 4:
                v = uniform(-1, 1);
                integer = false;
                break;
            case 5: v = uniform(-1000, 1000); break;
            case 6: v = uniform(-kModerate, kModerate); break;
            case 7: v = chance(0.5) ? 2147483647.0 : -2147483648.0; break;  // the integer range's ends
            case 8:
                // Powers of ten from 1 up to 1e38, either sign.
                v = (chance(0.5) ? 1 : -1) * std::pow(10.0, below(39));
                integer = false;
                break;
            case 9:
                v = 1e-40 * (chance(0.5) ? 1 : -1);
                integer = false;
                break;  // a denormal float
            case 10: {
                const double odd[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), 1e300};
                v = odd[below(4)];
                integer = false;
                break;
            }
            default: v = std::pow(2.0, below(20)); break;
        }
    }
    // Only finite values within the integer range become long atoms; -2147483648.0 has a magnitude
    // one above that bound, so it is always stored as a float.
    if (integer && std::isfinite(v) && std::fabs(v) <= 2147483647.0) {
        atom_setlong(&a, static_cast<t_atom_long>(v));
    } else {
        atom_setfloat(&a, v);
    }
    const double stored = atom_getfloat(&a);  // what the atom holds, at single precision for floats
    // Beyond 1e6, or so small that dividing by it overflows.
    if (!std::isfinite(stored) || std::fabs(stored) > kModerate || (stored != 0 && std::fabs(stored) < kTiny))
        moderate = false;
    return a;
}

t_atom HostileValues::atom(const ClassInfo& info, bool& moderate) {
    // Eighty-eight atoms in a hundred are plain numbers with no attribute bounds.
    if (!chance(0.12)) return number(moderate);
    t_atom a;
    // Symbol atoms never clear moderate; three times in ten they are one of the class's attribute
    // names with "@" in front.
    if (!info.attributes.empty() && chance(0.3)) {
        std::string name =
            "@" + info.attributes[static_cast<size_t>(below(static_cast<int>(info.attributes.size())))].name;
        atom_setsym(&a, gensym(name.c_str()));
    } else {
        atom_setsym(&a, gensym(kSymbols[below(static_cast<int>(std::size(kSymbols)))]));
    }
    return a;
}

std::vector<t_atom> HostileValues::atoms(const ClassInfo& info, int count, bool& moderate) {
    std::vector<t_atom> out;
    out.reserve(static_cast<size_t>(count));
    // Long lists are mostly numbers of one kind, as a patch makes them.
    const bool uniform_list = count > 50 && chance(0.7);
    // The filler is drawn even when the list is not uniform, so the engine's draws are the same
    // either way; its flag then goes to a throwaway so that an unused filler cannot clear
    // moderate.
    bool ignored = true;
    const t_atom filler = number(uniform_list ? moderate : ignored);
    for (int i = 0; i < count; ++i) {
        // About one atom in a hundred breaks the uniform run with a random atom.
        if (uniform_list && !chance(0.01)) out.push_back(filler);
        else out.push_back(atom(info, moderate));
    }
    return out;
}

int HostileValues::list_length() {
    // Out of twenty draws, one gives 0, one gives 300 to 999, one gives 32,000 to 40,000 a fifth
    // of the time or else 1,000 to 4,999, and the other seventeen give 1 to 12.
    switch (below(20)) {
        case 0: return 0;
        case 1: return 300 + below(700);
        case 2: return chance(0.2) ? 32000 + below(8001) : 1000 + below(4000);
        default: return 1 + below(12);
    }
}

std::vector<t_atom> HostileValues::creation_arguments(const ClassInfo& info, bool& moderate) {
    std::vector<t_atom> args;
    switch (below(6)) {
        // Returning here also skips the attribute arguments and "@nosuch" below.
        case 0: return args;  // none
        case 1: args = atoms(info, 1 + below(3), moderate); break;
        case 2: args = atoms(info, 4 + below(60), moderate); break;  // too many
        default: {
            // Typical positional numbers, then attribute arguments.
            const int positional = below(3);
            for (int i = 0; i < positional; ++i) args.push_back(number(moderate));
            break;
        }
    }
    const int settings = info.attributes.empty() ? 0 : below(4);
    for (int s = 0; s < settings; ++s) {
        const AttributeInfo& attr =
            info.attributes[static_cast<size_t>(below(static_cast<int>(info.attributes.size())))];
        t_atom name;
        atom_setsym(&name, gensym(("@" + attr.name).c_str()));
        args.push_back(name);
        // The right count mostly; sometimes none, one short or too many.
        const int count = chance(0.7) ? attr.size : below(attr.size + 3);
        for (int i = 0; i < count; ++i) args.push_back(chance(0.9) ? number(moderate, &attr) : atom(info, moderate));
    }
    if (chance(0.05)) {
        t_atom unknown;
        atom_setsym(&unknown, gensym("@nosuch"));
        args.push_back(unknown);
        args.push_back(number(moderate));
    }
    return args;
}

void HostileValues::attribute_setting(const ClassInfo& info, std::string& selector, std::vector<t_atom>& out,
                                      bool& moderate) {
    out.clear();
    if (info.attributes.empty()) return;
    const AttributeInfo& attr = info.attributes[static_cast<size_t>(below(static_cast<int>(info.attributes.size())))];
    // The selector is the bare attribute name, without the "@" that creation arguments use; when
    // the class has no attributes, selector keeps whatever it held and out stays empty.
    selector = attr.name;
    const int count = chance(0.75) ? attr.size : below(attr.size + 3);
    for (int i = 0; i < count; ++i) out.push_back(chance(0.9) ? number(moderate, &attr) : atom(info, moderate));
}

void HostileValues::message(const ClassInfo& info, std::string& selector, std::vector<t_atom>& out, bool& moderate) {
    out.clear();
    const int kind = below(10);
    // Three kinds in ten set an attribute; a class without attributes falls through to the choices
    // below instead.
    if (kind < 3 && !info.attributes.empty()) {
        attribute_setting(info, selector, out, moderate);
        return;
    }
    if (kind < 7 && !info.selectors.empty()) {
        selector = info.selectors[static_cast<size_t>(below(static_cast<int>(info.selectors.size())))];
    } else {
        // "list" is listed twice, so it is drawn two times in five.
        const char* const generic[] = {"int", "float", "list", "bang", "list"};
        selector =
            chance(0.85) ? generic[below(5)] : kUnknownSelectors[below(static_cast<int>(std::size(kUnknownSelectors)))];
    }
    // Nine times in ten these selectors go with no atoms at all.
    if (selector == "bang" || selector == "clear") {
        if (chance(0.9)) return;
    }
    if ((selector == "int" || selector == "float" || selector == "order") && chance(0.9)) {
        out.push_back(number(moderate));
        return;
    }
    // Every other selector, known to the class or not, gets a list of list_length atoms.
    out = atoms(info, list_length(), moderate);
}

}  // namespace lyr::validate
