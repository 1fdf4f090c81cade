// The remembered sign-in token in the user's protected storage (the Secret Service).
#pragma once

#include "hearth/command_call.hpp"

namespace hearth::credentials {

// Takes "read_token", "store_token" and "clear_token"; returns false for any other command.
// Only the main window's page at the app origin is admitted.
bool handle_token_command(hearth::command_call& call);

}  // namespace hearth::credentials
