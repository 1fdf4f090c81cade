// The allow/deny pair every extension command gets in its manifest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hearth/permission_manifest.hpp"

namespace orvanta {

// "set_title" -> "set-title"
std::string permission_word(std::string_view command);

// A manifest holding "allow-X" (allow_commands [X]) and "deny-X" (deny_commands [X]) for each command.
hearth::permission_manifest command_permissions(const std::vector<std::string>& commands);

}  // namespace orvanta
