// The names the program's tokens are kept under, once file_tokens_for has given them.
#pragma once

#include <optional>

#include "hearth/credentials.hpp"

namespace hearth::credentials {

std::optional<token_filing> current_filing();

}  // namespace hearth::credentials
