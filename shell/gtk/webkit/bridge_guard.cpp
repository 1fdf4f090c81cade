/*
 * Reduces addresses to their origin, checks that every account of a bridge request's origin is the
 * app origin, and compares invoke keys.
 */
#include "bridge_guard.hpp"

#include "hearth/asset_server.hpp"

namespace hearth::gtk {

std::string origin_of(std::string_view uri) {
    const auto scheme_end = uri.find("://");
    if (scheme_end == std::string_view::npos || scheme_end == 0) return {};
    const auto authority_start = scheme_end + 3;
    const auto authority_end = uri.find_first_of("/?#", authority_start);
    auto authority = uri.substr(authority_start, authority_end == std::string_view::npos
                                                     ? std::string_view::npos
                                                     : authority_end - authority_start);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
    return std::string(uri.substr(0, authority_start)) + std::string(authority);
}

bool comes_from_app_origin(const bridge_request_source& source) {
    if (!source.view_has_bridge) return false;
    if (source.origin_header && *source.origin_header != app_origin) return false;
    return origin_of(source.request_uri) == app_origin && origin_of(source.page_uri) == app_origin;
}

bool invoke_keys_match(std::string_view presented, std::string_view expected) {
    // A length mismatch alone marks a difference. The loop still covers every byte of the expected
    // key, reading '\0' past the end of a shorter presented key, and an empty expected key never
    // matches.
    unsigned difference = presented.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char got = i < presented.size() ? presented[i] : '\0';
        difference |= static_cast<unsigned char>(got ^ expected[i]);
    }
    return difference == 0 && !expected.empty();
}

}  // namespace hearth::gtk
