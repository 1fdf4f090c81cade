// A capability names what pages get: windows, web views, page contexts and permission names.
// Resolving it over a manifest_set gives the access_list the shell checks calls against.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/access_list.hpp"
#include "hearth/permission_manifest.hpp"
#include "hearth/result.hpp"

namespace hearth {

struct capability {
    std::string identifier;
    std::string description;
    std::vector<std::string> windows;      // window-label patterns
    std::vector<std::string> webviews;     // web-view-label patterns
    bool local = true;                     // pages of the app origin
    std::vector<std::string> remote_urls;  // URL patterns of remote pages
    std::vector<std::string> permissions;  // full names: "<manifest key>:<identifier>"
};

// One permission reached while expanding a name, with the manifest that holds it.
struct reached_permission {
    std::string manifest_key;
    const permission* definition = nullptr;
};

// The extension a manifest key speaks for: "core:window" -> "window", "fs" -> "fs".
std::string_view extension_of_manifest(std::string_view manifest_key);

// A full name down to its permissions: sets stand for their members, in order and recursively;
// a member without a colon is looked up in the set's own manifest. Repeats are kept.
result<std::vector<reached_permission>> expand_permission_name(const manifest_set& manifests,
                                                               std::string_view full_name);

// The access_list the capability resolves to: one allowed_command per execution context for each
// command a reached permission allows (deny lists likewise), scope-only permissions appended to
// their extension's global scope. Every label pattern is compiled here.
result<std::shared_ptr<const access_list>> resolve_capability(std::shared_ptr<const manifest_set> manifests,
                                                              const capability& grant);

}  // namespace hearth
