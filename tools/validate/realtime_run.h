// The audio path of several signal objects side by side for many vectors, with
// a storm of messages between the vectors. Built with the real-time sanitizer,
// any allocation, lock or system call in a perform routine ends the run with a
// report; in other builds the heap and lock counters watch the perform routines.
#pragma once

#include <cstdint>
#include <vector>

#include "case_runner.h"
#include "class_info.h"

namespace lyr::validate {

CaseFailure run_realtime(const std::vector<ClassInfo>& classes, uint64_t seed, long vectors, CaseLog& log,
                         Figures& figures);

}  // namespace lyr::validate
