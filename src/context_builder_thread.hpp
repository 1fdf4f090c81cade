// The thread on which the app_context is built while the main thread waits for it.
#pragma once

#include <cstddef>
#include <functional>
#include <source_location>
#include <string>

#include "hearth/app_context.hpp"
#include "hearth/embedded_assets.hpp"
#include "hearth/result.hpp"

namespace orvanta {

struct thread_settings {
    std::string name;  // 32 characters; the system keeps what fits
    std::size_t stack_size;
};

inline const thread_settings context_builder_thread = {
    .name = "making the generated app context",
    .stack_size = std::size_t{8} << 20,
};

using context_factory = std::function<hearth::result<hearth::app_context>(hearth::embedded_assets)>;

// Runs `build` on a thread made with `settings`, the assets moved in, and waits for it. Gives the
// context, or the build's error once the thread has reported it, naming itself and `where` (the
// caller's place). A thread that cannot be made or waited for ends the process with status 101.
hearth::result<hearth::app_context> build_on_thread(const thread_settings& settings, hearth::embedded_assets assets,
                                                    context_factory build,
                                                    std::source_location where = std::source_location::current());

}  // namespace orvanta
