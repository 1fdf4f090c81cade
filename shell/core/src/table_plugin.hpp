// A built-in extension whose commands are a table of functions, each answering its call.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "hearth/plugin.hpp"

namespace hearth {

// Turns a map of named functions into a command table, each command passing the host given at
// initialize and the call to its function.
class table_plugin : public shell_plugin {
public:
    using command_function = std::function<void(plugin_host& host, command_call& call)>;
    using function_table = std::map<std::string, command_function, std::less<>>;

    table_plugin(std::string name, function_table functions) : name_(std::move(name)) {
        for (auto& entry : functions)
            commands_.add(entry.first, {.run = [this, function = std::move(entry.second)](command_call call) {
                              function(*host_, call);
                          }});
    }

    std::string_view name() const override { return name_; }

    // Settings are ignored; initialize only records the host.
    result<void> initialize(plugin_host& host, const nlohmann::json&) override {
        host_ = &host;
        return {};
    }

    const command_table& commands() const override { return commands_; }

private:
    std::string name_;
    command_table commands_;
    plugin_host* host_ = nullptr;
};

}  // namespace hearth
