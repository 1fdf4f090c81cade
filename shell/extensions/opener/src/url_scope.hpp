// The opener's scope: glob patterns over the whole address, each with an optional application.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/access_list.hpp"
#include "hearth/glob.hpp"

namespace hearth {

struct url_rule {
    glob_pattern pattern;
    std::optional<std::string> application;  // none: only the system's default handler
};

struct url_scope {
    std::vector<url_rule> allow;
    std::vector<url_rule> deny;
};

// From {"url": pattern, "app"?: name} entries (a bare string is a pattern too).
result<url_scope> typed_url_scope(const scope& entries);

// Refused when a deny rule matches; admitted when an allow rule matches and its application
// condition holds for `with` (the application the page asked for, none for the default handler).
bool url_admitted(const url_scope& scope, std::string_view url, const std::optional<std::string>& with);

}  // namespace hearth
