/*
 * A call counts as the app's own only when its view has the bridge and the request URI, the page
 * URI and any Origin header all give the app origin.
 */
#include "hearth/call_origin.hpp"

#include "hearth/asset_server.hpp"

namespace hearth {

bool comes_from_app_origin(const call_source& source) {
    if (!source.view_has_bridge) return false;
    if (source.origin_header && *source.origin_header != app_origin) return false;
    return origin_of(source.request_uri) == app_origin && origin_of(source.page_uri) == app_origin;
}

}  // namespace hearth
