/*
 * Writes numbers as text into a caller's buffer, which must hold at least number_text_capacity
 * characters, and returns the end. Floats and doubles first take std::to_chars's shortest
 * round-trip digits in scientific form. They are rewritten in plain decimal when the exponent is
 * from -4 to 8 and kept scientific otherwise; integers go straight through to_chars.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace lyr::host {

namespace {

template <class Real>
char* write_real(char* out, Real value) {
    char* const limit = out + number_text_capacity;
    // Infinities and NaN are written by to_chars unchanged.
    if (!std::isfinite(value)) return std::to_chars(out, limit, value).ptr;
    // Scientific notation carries the shortest digits and the exponent:
    // [-]d[.ddd]e±XX[X], the exponent two digits or (doubles) three.
    char sci[number_text_capacity];
    char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* e = static_cast<const char*>(std::memchr(sci, 'e', static_cast<std::size_t>(end - sci)));
    int exponent = 0;
    // Reads the exponent digits after its sign: "1.5e-03" gives 3, then negated to -3.
    for (const char* d = e + 2; d < end; ++d) exponent = exponent * 10 + (*d - '0');
    if (e[1] == '-') exponent = -exponent;
    // Outside the plain range the scientific text is kept, so 1e9 prints "1e+09" and 0.00001
    // prints "1e-05".
    if (exponent < -4 || exponent >= 9) {
        std::memcpy(out, sci, static_cast<std::size_t>(end - sci));
        return out + (end - sci);
    }
    const char* p = sci;
    if (*p == '-') *out++ = *p++;
    // The digits: the leading one, then those after the point.
    const char lead = *p;
    const char* rest = p[1] == '.' ? p + 2 : p + 1;
    const int more = static_cast<int>(e - rest);
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        // For 1.5e-03 this writes two zeros after "0.", then "15", giving "0.0015".
        for (int i = -1; i > exponent; --i) *out++ = '0';
        *out++ = lead;
        std::memcpy(out, rest, static_cast<std::size_t>(more));
        return out + more;
    }
    *out++ = lead;
    // Digits before the point, padded with zeros: 1.25e+02 gives "125" and 1e+03 gives "1000" with
    // no point.
    for (int i = 0; i < exponent; ++i) *out++ = i < more ? rest[i] : '0';
    // Digits left over go after the point: 1.2345e+02 gives "123.45".
    if (more > exponent) {
        *out++ = '.';
        std::memcpy(out, rest + exponent, static_cast<std::size_t>(more - exponent));
        out += more - exponent;
    }
    return out;
}

}  // namespace

char* write_float(char* out, float value) { return write_real(out, value); }
char* write_double(char* out, double value) { return write_real(out, value); }

char* write_int(char* out, int64_t value) { return std::to_chars(out, out + number_text_capacity, value).ptr; }

}  // namespace lyr::host
