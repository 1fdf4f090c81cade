// An extension's commands as a table of its own member functions, looked up by name.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "hearth/command_call.hpp"

namespace hearth {

template <class Plugin, std::size_t count>
using member_command_table = std::array<std::pair<std::string_view, void (Plugin::*)(command_call)>, count>;

// Hands the call to the entry named `command`; false when the table has none.
template <class Plugin, std::size_t count>
bool run_member_command(Plugin& plugin, const member_command_table<Plugin, count>& commands,
                        std::string_view command, command_call& call) {
    for (const auto& [name, run] : commands) {
        if (name == command) {
            (plugin.*run)(std::move(call));
            return true;
        }
    }
    return false;
}

}  // namespace hearth
