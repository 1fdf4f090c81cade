// The remembered sign-in token in the user's protected storage (the Secret Service).
#pragma once

#include <string>

#include "hearth/app_context.hpp"
#include "hearth/command_call.hpp"

namespace hearth::credentials {

// Where a program's token is kept: a schema named after the program's identifier, and the label
// the user sees in a keyring manager.
struct token_filing {
    std::string schema_name;  // app_identifier + ".session"
    std::string item_label;   // product_name + " remembered sign-in"
};

token_filing token_filing_for(const app_config& config);

// Keeps the tokens under the program's names from now on; call it once the app context is built.
// Token commands that come before it fail with the storage's unavailable text.
void file_tokens_for(const app_config& config);

// Takes "read_token", "store_token" and "clear_token"; returns false for any other command.
// Only the main window's page at the app origin is admitted. The Secret Service is asked on a
// worker of its own, one call at a time in the order sent; at exit a call the service does not
// answer is left behind after a short grace, so it cannot keep the process alive.
bool handle_token_command(hearth::command_call& call);

}  // namespace hearth::credentials
