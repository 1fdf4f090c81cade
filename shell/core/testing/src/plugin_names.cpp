// For tests: the order of the shell's plugins. Not part of the shipped shell.
#include "../../src/shell_state.hpp"

namespace hearth {

std::vector<std::string_view> shell_application::plugin_names() const {
    std::vector<std::string_view> names;
    for (const auto& plugin : state_->plugins) names.push_back(plugin->name());
    return names;
}

}  // namespace hearth
