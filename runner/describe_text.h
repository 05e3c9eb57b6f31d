// A class description as text, as lyr-host --describe CLASS prints it: one line per
// binding, inlet, outlet and attribute, attribute properties indented below.
#pragma once

#include <string>

#include "embedded_host.h"

namespace lyr::host {

std::string describe_text(const ClassDescription& d);

}  // namespace lyr::host
