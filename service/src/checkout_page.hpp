#pragma once
// The HTML page that stands in for the hosted checkout: pack, price and a "Pay" button, or the paid
// message once the session is paid.
#include "service_store.hpp"

#include <string>
#include <string_view>

namespace orvanta_service {

inline constexpr const char* checkout_page_security_policy =
    "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'";

std::string checkout_page(const checkout_session& session, std::string_view email);
std::string missing_checkout_page();

std::string escape_html(std::string_view text);

}  // namespace orvanta_service
