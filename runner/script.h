// The script reader of lyr-host: one host command a line, as the README lists them.
#pragma once

#include <iosfwd>
#include <string>

#include "embedded_host.h"

namespace lyr::host {

class Patcher;

// Runs one script line; "#" starts a comment. `open` and `click` go to `patcher`.
// Throws HostError for a bad line.
void run_script_line(Host& host, Patcher& patcher, std::string line);

// Runs every line of `in` in order. At the first bad line, writes
// "lyr-host: line N: REASON" to `errors` and gives false.
bool run_script(Host& host, Patcher& patcher, std::istream& in, std::ostream& errors);

// The runner's number arguments: a whole number in [lo, hi], or a finite
// number in [lo, hi]. Throw HostError naming `what` otherwise.
long parse_whole(const std::string& text, long lo, long hi, const std::string& what);
double parse_finite(const std::string& text, double lo, double hi, const std::string& what);

}  // namespace lyr::host
