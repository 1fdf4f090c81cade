// The names the program's tokens are kept under, once file_tokens_for has given them.
#pragma once

#include <optional>

#include "token_store.hpp"

namespace orvanta::token_store {

std::optional<token_filing> current_filing();

}  // namespace orvanta::token_store
