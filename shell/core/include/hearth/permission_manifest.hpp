// The permission vocabulary of the shell and its extensions: permissions, named sets and a
// default set per manifest, gathered in a manifest_set keyed by manifest name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/access_list.hpp"

namespace hearth {

struct permission {
    std::string identifier;
    std::optional<std::string> description;
    std::vector<std::string> allow_commands;
    std::vector<std::string> deny_commands;
    std::optional<std::vector<nlohmann::json>> allow_scope;  // one-member objects, e.g. {"path": "$HOME"}
    std::optional<std::vector<nlohmann::json>> deny_scope;
};

struct permission_set {
    std::string identifier;
    std::string description;
    std::vector<std::string> members;  // identifiers of this manifest, or full names ("core:path:default")
};

struct permission_manifest {
    std::optional<permission_set> default_set;
    std::map<std::string, permission, std::less<>> permissions;
    std::map<std::string, permission_set, std::less<>> permission_sets;
};

}  // namespace hearth
