#include "account_rules.hpp"

#include <algorithm>

namespace orvanta_service {

bool is_valid_email(std::string_view email) {
  if (email.empty() || email.size() > maximum_email_length) return false;
  bool has_bad_character = std::any_of(email.begin(), email.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  if (has_bad_character) return false;
  auto at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  auto domain = email.substr(at + 1);
  auto dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

}  // namespace orvanta_service
