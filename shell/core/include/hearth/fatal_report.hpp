// Fatal failures: one report on standard error naming the thread and the place, then the end.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace hearth {

inline constexpr int fatal_exit_status = 101;

// Names the calling thread: the system keeps what fits (15 bytes on Linux), reports the whole name.
void name_current_thread(std::string name);
const std::string& current_thread_name();  // "main" until named

// "thread 'NAME' failed at FILE:LINE:COLUMN:" and the message, on standard error.
void write_fatal_report(std::string_view message, std::source_location where);

// Reports and ends the process with status 101 (for the main thread).
[[noreturn]] void fatal_exit(std::string_view message, std::source_location where = std::source_location::current());

}  // namespace hearth
