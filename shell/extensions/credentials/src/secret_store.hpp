// The remembered token in the Secret Service, through libsecret. Blocking calls: run them off the
// main thread.
#pragma once

#include <optional>
#include <string>

#include "hearth/credentials.hpp"
#include "hearth/result.hpp"

namespace hearth::credentials {

result<std::optional<std::string>> lookup_token(const token_filing& filing);
result<void> store_token(const token_filing& filing, const std::string& token);
result<void> clear_token(const token_filing& filing);

}  // namespace hearth::credentials
