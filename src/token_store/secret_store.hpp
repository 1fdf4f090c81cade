// The remembered token in the Secret Service, through libsecret. Blocking calls: run them off the
// main thread.
#pragma once

#include <optional>
#include <string>

#include "hearth/result.hpp"
#include "token_store.hpp"

namespace orvanta::token_store {

hearth::result<std::optional<std::string>> lookup_token(const token_filing& filing);
hearth::result<void> store_token(const token_filing& filing, const std::string& token);
hearth::result<void> clear_token(const token_filing& filing);

}  // namespace orvanta::token_store
