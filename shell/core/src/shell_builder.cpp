/*
 * Creates a builder with a fresh invoke key and lets callers add plugins and set the command
 * handler before build_shell consumes it.
 */
#include <algorithm>

#include "hearth/shell.hpp"
#include "invoke_key.hpp"

namespace hearth {

shell_builder new_shell_builder() {
    shell_builder builder;
    builder.invoke_key = make_invoke_key();
    return builder;
}

void register_plugin(shell_builder& builder, std::unique_ptr<shell_plugin> plugin) {
    if (!plugin) return;
    // Registering a name twice keeps only the later plugin; a null plugin is ignored.
    std::erase_if(builder.plugins, [&](const auto& present) { return present->name() == plugin->name(); });
    builder.plugins.push_back(std::move(plugin));
}

void set_command_handler(shell_builder& builder, command_table handler) { builder.handler = std::move(handler); }

}  // namespace hearth
