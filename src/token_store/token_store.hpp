// The program's remembered sign-in token in the user's protected storage (the Secret Service).
#pragma once

#include <string>

#include "hearth/app_context.hpp"
#include "hearth/command_table.hpp"

namespace orvanta::token_store {

// Where a program's token is kept: a schema named after the program's identifier, and the label
// the user sees in a keyring manager.
struct token_filing {
    std::string schema_name;  // app_identifier + ".session"
    std::string item_label;   // product_name + " remembered sign-in"
};

token_filing token_filing_for(const hearth::app_config& config);

// Keeps the tokens under the program's names from now on; call it once the app context is built.
// Token commands that come before it fail with the storage's unavailable text.
void file_tokens_for(const hearth::app_config& config);

// Adds "read_token", "store_token" and "clear_token" to the program's commands. The token is
// handed out, so only the page of the window `admitted_window` at the app origin may call them.
void add_token_commands(hearth::command_table& table, const std::string& admitted_window);

}  // namespace orvanta::token_store
