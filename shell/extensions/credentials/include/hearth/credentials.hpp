// The remembered sign-in token in the user's protected storage (the Secret Service).
#pragma once

#include <string>

#include "hearth/command_table.hpp"

namespace hearth::credentials {

// Adds "read_token", "store_token" and "clear_token" to the program's commands. The token is
// handed out, so only the page of the window `admitted_window` at the app origin may call them.
void add_token_commands(command_table& table, const std::string& admitted_window);

}  // namespace hearth::credentials
