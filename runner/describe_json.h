// A class description as JSON, for tools that read classes (lyr-host --describe CLASS --json).
#pragma once

#include <string>

#include "embedded_host.h"

namespace lyr::host {

std::string describe_json(const ClassDescription& d);

}  // namespace lyr::host
