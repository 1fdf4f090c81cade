#pragma once
// What a new account's e-mail address and password must satisfy.
#include <cstddef>
#include <string_view>

namespace orvanta_service {

inline constexpr std::size_t minimum_password_length = 6;
inline constexpr std::size_t maximum_email_length = 254;

// One "@" with text on both sides, a dot inside the domain, no white space or control characters.
bool is_valid_email(std::string_view email);

}  // namespace orvanta_service
