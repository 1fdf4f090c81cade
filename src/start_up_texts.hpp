// The program's start-up texts on standard error.
#pragma once

#include <string_view>

namespace orvanta::texts {

// The 8MiB must match context_builder_thread's stack size, so changing one means changing the
// other.
inline constexpr std::string_view thread_not_created = "unable to create thread with 8MiB stack";
inline constexpr std::string_view thread_not_joined = "unable to wait for the context-building thread";
// Printed before exiting when build_on_thread gives an error.
inline constexpr std::string_view context_failed = "the generated application context failed during creation";
inline constexpr std::string_view run_failed = "error while running orvanta application";

}  // namespace orvanta::texts
