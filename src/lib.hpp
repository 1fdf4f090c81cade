// The program's native side: start-up and its command handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "context_builder_thread.hpp"
#include "hearth/backend.hpp"
#include "hearth/command_table.hpp"
#include "hearth/embedded_assets.hpp"

namespace orvanta {

// Assembles the shell on the GTK backend, builds the context on its thread, builds and runs the
// shell. Never returns.
[[noreturn]] void start_shell();

// The program's own commands: greet, the remembered-token commands (and the test variant's).
hearth::command_table app_commands();

std::string greet(std::string_view name);

// The steps start_shell takes from outside; tests give failing ones.
struct start_up_inputs {
    std::function<hearth::embedded_assets()> page_files;
    context_factory build_context;
    thread_settings context_thread;
    std::unique_ptr<hearth::backend> platform;
};
[[noreturn]] void start_shell_with(start_up_inputs inputs);

}  // namespace orvanta
