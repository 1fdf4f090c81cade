// The test variant's start-up marks for the benchmarks ("page loaded", "first bridge answer"): one
// line on standard output, flushed at once so its arrival times the moment.
#pragma once

#include <cstdio>

namespace hearth::gtk {

inline void report_start_up(const char* mark) {
    std::fputs(mark, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace hearth::gtk
