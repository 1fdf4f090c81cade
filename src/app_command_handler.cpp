/*
 * Builds the program's command table: greet, and the token commands admitted only for the main
 * window.
 */
#include "lib.hpp"
#include "orvanta/main_window.hpp"
#include "token_store.hpp"

namespace orvanta {

namespace {

// An unreadable name argument is answered with the reader's own error message.
void greet_command(hearth::command_call call) {
    auto name = hearth::read_command_arg(call, "greet", "name");
    if (name) hearth::answer_ok(call, greet(name.value()));
    else hearth::answer_error(call, name.failure().message);
}

}  // namespace

std::string greet(std::string_view name) {
    return "Hello, " + std::string(name) + "! You've been greeted from Native!";
}

hearth::command_table app_commands() {
    hearth::command_table commands;
    commands.add("greet", {.run = greet_command});
    token_store::add_token_commands(commands, std::string(main_window_label));
    return commands;
}

}  // namespace orvanta
