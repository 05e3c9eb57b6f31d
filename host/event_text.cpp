// Atoms and events as text: what the runner prints and reads.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "embedded_host.h"
#include "host_state.h"
#include "message_rules.h"
#include "number_text.h"

namespace lyr::host {

// Copies the bytes without a terminator and returns the position just past them; the caller must
// have room for text.size() bytes.
static char* write_text(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Writes one atom's text at out and returns its end: a symbol prints its name, an atom with a null
// symbol prints nothing, and any other type prints '?'.
static char* write_atom(char* out, const t_atom& a) {
    switch (a.a_type) {
        case A_LONG: return write_int(out, a.a_w.w_long);
        case A_FLOAT: {
            // A value a 32-bit float holds exactly prints as that float; 64-bit atoms
            // show a double's further digits only where it has them.
            const double v = a.a_w.w_float;
            const auto f = static_cast<float>(v);
            // The NaN test is needed because NaN never equals itself, so NaN would otherwise
            // always take the double path. A value like 0.1 differs from its float and, with
            // 64-bit atoms, prints as the double.
            if (lyr::rules::atom_bits() == 64 && static_cast<double>(f) != v && !std::isnan(v))
                return write_double(out, v);
            return write_float(out, f);
        }
        case A_SYM: return a.a_w.w_sym ? write_text(out, a.a_w.w_sym->s_name) : out;
        default: *out = '?'; return out + 1;
    }
}

// The most characters write_atom can produce for the atom: the name's length for a symbol,
// number_text_capacity for anything else.
static size_t atom_bound(const t_atom& a) {
    return a.a_type == A_SYM && a.a_w.w_sym ? std::strlen(a.a_w.w_sym->s_name) : number_text_capacity;
}

// Grows the string by the bound, writes in place, then trims to what was written; the end pointer
// is measured against data() read after the first resize.
void append_atom(std::string& out, const t_atom& a) {
    const size_t at = out.size();
    out.resize(at + atom_bound(a));
    out.resize(static_cast<size_t>(write_atom(out.data() + at, a) - out.data()));
}

std::string format_atom(const t_atom& a) {
    std::string out;
    append_atom(out, a);
    return out;
}

// Upper bound on write_line's length: 6 for "post: " plus the text, otherwise the name, ':' and '
// ', room for the outlet number, the selector, and one space plus the atom's bound per atom.
size_t Event::line_bound() const {
    if (is_post) return 6 + text.size();
    size_t n = object.size() + 2 + number_text_capacity + selector.size();
    for (const auto& a : atoms) n += 1 + atom_bound(a);
    return n;
}

char* Event::write_line(char* out) const {
    // A post prints "post: <text>"; a message prints "object:outlet selector a1 a2 ...", such as
    // "osc:0 float 440".
    if (is_post) return write_text(write_text(out, "post: "), text);
    out = write_text(out, object);
    *out++ = ':';
    out = write_int(out, outlet);
    *out++ = ' ';
    out = write_text(out, selector);
    for (const auto& a : atoms) {
        *out++ = ' ';
        out = write_atom(out, a);
    }
    return out;
}

void Event::append_line(std::string& out) const {
    const size_t at = out.size();
    out.resize(at + line_bound());
    out.resize(static_cast<size_t>(write_line(out.data() + at) - out.data()));
}

std::string Event::line() const {
    std::string out;
    append_line(out);
    return out;
}

// Symbols become quiet NaN, so each value stays at the index of its atom.
std::vector<double> Event::values() const {
    std::vector<double> out;
    for (const auto& a : atoms)
        out.push_back(a.a_type == A_SYM ? std::numeric_limits<double>::quiet_NaN() : atom_getfloat(&a));
    return out;
}

// Returns false, leaving out unset, for a word that is not a number; the caller then makes a
// symbol. A word needs a digit, so "-" alone stays a symbol.
static bool parse_number(const std::string& word, t_atom& out) {
    if (word.empty()) return false;
    const char* s = word.c_str();
    char* end = nullptr;
    bool has_digit = std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!has_digit) return false;
    if (word.find_first_of(".eE") == std::string::npos) {
        errno = 0;
        long long v = std::strtoll(s, &end, 10);
        // Leftover characters, as in "12ab", make the word a symbol.
        if (*end != '\0') return false;
        // With 32-bit atoms "3000000000" exceeds INT32_MAX and becomes the float 3e9; with 64-bit
        // atoms only ERANGE leads to a float.
        const bool fits = lyr::rules::atom_bits() == 64 || (v <= INT32_MAX && v >= INT32_MIN);
        if (errno == ERANGE || !fits) {
            // Too large for an int: a float, as a message box makes it, read from the
            // text itself (strtoll has saturated past 64 bits).
            atom_setfloat(&out, errno == ERANGE ? std::strtod(s, nullptr) : static_cast<double>(v));
            return true;
        }
        atom_setlong(&out, static_cast<t_atom_long>(v));
        return true;
    }
    // Words with '.', 'e' or 'E', such as "1e3" or "-.5", are read as doubles and must be consumed
    // whole.
    double d = std::strtod(s, &end);
    if (*end != '\0' || word.find_first_of("xXnN") != std::string::npos) return false;  // no hex, inf or nan
    atom_setfloat(&out, d);
    return true;
}

// Splits on whitespace; blank text gives no atoms, and each word not read as a number becomes a
// symbol through gensym.
std::vector<t_atom> parse_atoms(std::string_view text) {
    std::vector<t_atom> atoms;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        t_atom a;
        if (!parse_number(word, a)) atom_setsym(&a, gensym(word.c_str()));
        atoms.push_back(a);
    }
    return atoms;
}

}  // namespace lyr::host
