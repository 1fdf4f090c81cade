// A built-in extension whose commands are a table of functions, each answering its call.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "hearth/plugin.hpp"

namespace hearth {

class table_plugin : public shell_plugin {
public:
    using command_function = std::function<void(plugin_host& host, command_call& call)>;
    using command_table = std::map<std::string, command_function, std::less<>>;

    table_plugin(std::string name, command_table commands)
        : name_(std::move(name)), commands_(std::move(commands)) {}

    std::string_view name() const override { return name_; }

    result<void> initialize(plugin_host& host, const nlohmann::json&) override {
        host_ = &host;
        return {};
    }

    bool handle(std::string_view command, command_call call) override {
        auto found = commands_.find(command);
        if (found == commands_.end() || !host_) return false;
        found->second(*host_, call);
        return true;
    }

private:
    std::string name_;
    command_table commands_;
    plugin_host* host_ = nullptr;
};

}  // namespace hearth
