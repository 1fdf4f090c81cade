// The platform backend the program's tests hand to the shell, and how it behaves.
#pragma once

#include <memory>
#include <string>

#include "hearth/backend.hpp"

namespace orvanta::testing {

enum class fake_platform {
    loop_ends_normally,  // the event loop ends at once with status 0
    runtime_missing,     // the event loop cannot start: no web-view runtime
    names_the_plugins,   // the event loop writes the shell's plugin names to standard error, ends with 0
    none,                // no backend at all: building the shell fails
};

// None for fake_platform::none. Its save dialog answers with *save_pick when given (read when
// asked), else as closed.
std::unique_ptr<hearth::backend> make_fake_platform(fake_platform mode,
                                                    const std::shared_ptr<const std::string>& save_pick = nullptr);

}  // namespace orvanta::testing
