// The checks a bridge request passes before its body is read: where it comes from (taken from the
// request and from the web view's own page, never from the body) and whether it holds the key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hearth::gtk {

struct bridge_request_source {
    std::optional<std::string> origin_header;  // absent for same-origin requests
    std::string request_uri;
    std::string page_uri;                       // the calling web view's current page
    bool view_has_bridge = false;               // the view was opened on the app origin
};

// "scheme://host[:port]" of an absolute address; empty when it has none.
std::string origin_of(std::string_view uri);

// True when every account of the request's origin agrees that it is the app origin.
bool comes_from_app_origin(const bridge_request_source& source);

// Compares in time that does not depend on where the texts differ.
bool invoke_keys_match(std::string_view presented, std::string_view expected);

}  // namespace hearth::gtk
