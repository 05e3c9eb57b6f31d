#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace lyr::host {

char* write_float(char* out, float value) {
    char* const limit = out + number_text_capacity;
    if (!std::isfinite(value)) return std::to_chars(out, limit, value).ptr;
    // Scientific notation carries the shortest digits and the exponent:
    // [-]d[.ddd]e±XX, the exponent of a float always two digits.
    char sci[number_text_capacity];
    char* end = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* e = end - 4;
    int exponent = (e[2] - '0') * 10 + (e[3] - '0');
    if (e[1] == '-') exponent = -exponent;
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
        for (int i = -1; i > exponent; --i) *out++ = '0';
        *out++ = lead;
        std::memcpy(out, rest, static_cast<std::size_t>(more));
        return out + more;
    }
    *out++ = lead;
    for (int i = 0; i < exponent; ++i) *out++ = i < more ? rest[i] : '0';
    if (more > exponent) {
        *out++ = '.';
        std::memcpy(out, rest + exponent, static_cast<std::size_t>(more - exponent));
        out += more - exponent;
    }
    return out;
}

char* write_int(char* out, int64_t value) { return std::to_chars(out, out + number_text_capacity, value).ptr; }

}  // namespace lyr::host
