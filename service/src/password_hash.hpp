#pragma once
// Salted slow password hashes: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
#include <string>
#include <string_view>

namespace orvanta_service {

inline constexpr int password_hash_iterations = 600000;

std::string hash_password(std::string_view password);

// Constant-time comparison; a malformed stored text never matches.
bool verify_password(std::string_view password, std::string_view stored);

}  // namespace orvanta_service
