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
#include "hearth/gtk_backend.hpp"

namespace orvanta {

// Adds commands to the program's own (the test variant's).
using command_adder = std::function<void(hearth::command_table&)>;

// The program as it ships, or with what the test variant adds: its backend options (the module
// with WebKit automation, the variables it reads) and its commands.
struct program_variant {
    hearth::gtk::backend_options backend;
    command_adder more_commands;
};

// Assembles the shell on the GTK backend, builds the context on its thread, builds and runs the
// shell. Never returns.
[[noreturn]] void start_shell(program_variant variant = {});

// The program's own commands: greet and the remembered-token commands.
hearth::command_table app_commands();

std::string greet(std::string_view name);

// The steps start_shell takes from outside; tests give failing ones.
struct start_up_inputs {
    std::function<hearth::embedded_assets()> page_files;
    context_factory build_context;
    thread_settings context_thread;
    std::unique_ptr<hearth::backend> platform;
    command_adder more_commands;
};
[[noreturn]] void start_shell_with(start_up_inputs inputs);

}  // namespace orvanta
