// Fatal failures: one report on standard error naming the thread and the place, then the end.
#pragma once

#include <exception>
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

// Thrown by fail_thread once its report is written; the thread's body catches it and ends.
struct thread_failure : std::exception {
    const char* what() const noexcept override { return "thread failed"; }
};

// Reports and unwinds the calling thread (for threads whose joiner handles the failure).
[[noreturn]] void fail_thread(std::string_view message,
                              std::source_location where = std::source_location::current());

// Reports and ends the process with status 101 (for the main thread).
[[noreturn]] void fatal_exit(std::string_view message,
                             std::source_location where = std::source_location::current());

}  // namespace hearth
