/*
 * Turns each command into two permissions, "allow-W" and "deny-W", where W is the command with
 * underscores made hyphens. emplace keeps an existing key, so a repeated command, or "a_b" after
 * "a-b", adds no second pair.
 */
#include "command_permissions.hpp"

#include <algorithm>

namespace orvanta {

std::string permission_word(std::string_view command) {
    std::string word(command);
    std::replace(word.begin(), word.end(), '_', '-');
    return word;
}

hearth::permission_manifest command_permissions(const std::vector<std::string>& commands) {
    hearth::permission_manifest m;
    for (const auto& command : commands) {
        const std::string word = permission_word(command);
        hearth::permission allow{"allow-" + word, {}, {command}, {}, {}, {}};
        hearth::permission deny{"deny-" + word, {}, {}, {command}, {}, {}};
        m.permissions.emplace(allow.identifier, std::move(allow));
        m.permissions.emplace(deny.identifier, std::move(deny));
    }
    return m;
}

}  // namespace orvanta
