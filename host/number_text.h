// Numbers as the runner prints them: ints in decimal, floats as the shortest text
// that reads back to the same 32-bit float.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lyr::host {

// Room that write_float and write_int need at most.
inline constexpr std::size_t number_text_capacity = 32;

// The shortest digits that read back to `value` as a 32-bit float, laid out as
// "%g" lays them out: plain notation for decimal exponents -4 to 8 ("0.1",
// "100000", "0.00015"), else "1.5e+10" and "1e-05"; "inf", "-inf", "nan".
// Writes no terminator; returns the end of the text.
char* write_float(char* out, float value);
// The same for a double: the shortest digits that read back to the same double.
char* write_double(char* out, double value);
char* write_int(char* out, int64_t value);

}  // namespace lyr::host
