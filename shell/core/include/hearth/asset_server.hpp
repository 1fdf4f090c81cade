// The handler of the app origin: resolves a page request against the page files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/app_context.hpp"

namespace hearth {

inline constexpr std::string_view app_origin = "app://localhost";

struct asset_response {
    int status = 200;
    std::map<std::string, std::string> headers;  // Content-Type, Access-Control-Allow-Origin
    std::vector<std::uint8_t> body;
};

// `request_path` is the request's path (no query, no fragment), still percent-encoded.
asset_response serve_asset(const asset_provider& assets, std::string_view request_path, const app_config& config);

}  // namespace hearth
