// An access list whose only "fs" scope is given here, as the file-system extension reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hearth/access_list.hpp"

namespace orvanta::fuzz {

// Each pattern becomes an entry with a single "path" field, for allow and deny alike, moved out of
// the by-value vectors.
inline std::shared_ptr<const hearth::access_list> fs_scope_list(std::vector<std::string> allow,
                                                                std::vector<std::string> deny) {
    hearth::scope fs_scope;
    for (auto& pattern : allow) fs_scope.allow.push_back({{"path", std::move(pattern)}});
    for (auto& pattern : deny) fs_scope.deny.push_back({{"path", std::move(pattern)}});
    // The first argument is null and every other table is empty, so the "fs" scope, keyed by that
    // name, is the only one the list carries.
    return std::make_shared<const hearth::access_list>(
        nullptr, std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
        std::map<std::uint64_t, hearth::scope>{},
        std::map<std::string, hearth::scope, std::less<>>{{"fs", std::move(fs_scope)}}, false);
}

}  // namespace orvanta::fuzz
