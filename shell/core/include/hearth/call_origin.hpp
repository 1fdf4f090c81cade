// Where a page call comes from: the origin of an address, and whether every account of a call's
// origin agrees that it is the app origin.
#pragma once

#include <string>
#include <string_view>

#include "hearth/command_call.hpp"

namespace hearth {

// "scheme://host[:port]" of an absolute address; empty when it has none. (Inline: the web view
// module uses it too and links nothing of the core.)
inline std::string origin_of(std::string_view uri) {
    const auto scheme_end = uri.find("://");
    if (scheme_end == std::string_view::npos || scheme_end == 0) return {};
    const auto authority_start = scheme_end + 3;
    const auto authority_end = uri.find_first_of("/?#", authority_start);
    auto authority =
        uri.substr(authority_start,
                   authority_end == std::string_view::npos ? std::string_view::npos : authority_end - authority_start);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
    return std::string(uri.substr(0, authority_start)) + std::string(authority);
}

// True when the request, its Origin header (if any) and the web view's own page all name the app
// origin, and the view carries the bridge.
bool comes_from_app_origin(const call_source& source);

}  // namespace hearth
