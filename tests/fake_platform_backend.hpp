// Chooses how the fake platform backend of the program's tests behaves.
#pragma once

#include "hearth/backend.hpp"

namespace orvanta::testing {

enum class fake_platform {
    loop_ends_normally,  // the event loop ends at once with status 0
    runtime_missing,     // the event loop cannot start: no web-view runtime
    names_the_plugins,   // the event loop writes the shell's plugin names to standard error, ends with 0
    none,                // no backend at all: building the shell fails
};

extern fake_platform fake_platform_mode;

}  // namespace orvanta::testing
