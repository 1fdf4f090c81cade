/*
 * Tests origin_of and comes_from_app_origin. origin_of reduces a URI to its scheme and authority,
 * and gives an empty string for a URI with user info, without an authority or without a scheme.
 * comes_from_app_origin admits a call only when the Origin header (if present), the request URL,
 * the page URL and the view's flag all agree with the app origin.
 */
#include "hearth/call_origin.hpp"

#include <gtest/gtest.h>

namespace hearth {
namespace {

TEST(OriginOf, TakesSchemeAndAuthorityOnly) {
    struct row {
        const char* uri;
        const char* origin;
    };
    // The look-alike host is kept whole, so any comparison against the app origin must be exact,
    // not a prefix match.
    const row rows[] = {
        {"app://localhost/index.html", "app://localhost"},
        {"app://localhost", "app://localhost"},
        {"app://localhost?x=1", "app://localhost"},
        {"http://127.0.0.1:8080/a/b#c", "http://127.0.0.1:8080"},
        {"app://localhost.evil.example/", "app://localhost.evil.example"},
        {"app://user@localhost/", ""},
        {"about:blank", ""},
        {"", ""},
        {"://localhost/", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(origin_of(r.uri), r.origin) << r.uri;
}

TEST(ComesFromAppOrigin, EveryAccountMustAgree) {
    const std::string ipc = "app://localhost/__hearth__/ipc";
    struct row {
        const char* what;
        call_source source;
        bool admitted;
    };
    // Each source lists the Origin header, the request URL, the page URL and the view flag. The
    // opaque "null" Origin, an empty page URL or a false flag is each enough to refuse the call.
    const row rows[] = {
        {"same-origin page, no Origin header", {std::nullopt, ipc, "app://localhost/index.html", true}, true},
        {"Origin header of the app", {"app://localhost", ipc, "app://localhost/", true}, true},
        {"Origin header of a remote site", {"http://127.0.0.1:9000", ipc, "app://localhost/", true}, false},
        {"opaque Origin header", {"null", ipc, "app://localhost/", true}, false},
        {"web view shows a remote page", {std::nullopt, ipc, "http://127.0.0.1:9000/", true}, false},
        {"web view shows nothing yet", {std::nullopt, ipc, "", true}, false},
        {"request to another host", {std::nullopt, "app://other/__hearth__/ipc", "app://localhost/", true}, false},
        {"view opened on a remote page", {std::nullopt, ipc, "app://localhost/", false}, false},
        {"look-alike host", {"app://localhost.evil", ipc, "app://localhost.evil/", true}, false},
    };
    for (const auto& r : rows) EXPECT_EQ(comes_from_app_origin(r.source), r.admitted) << r.what;
}

}  // namespace
}  // namespace hearth
