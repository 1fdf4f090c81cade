// The extension mechanism: a plugin names itself, may inject a page script into app-origin pages,
// and offers the commands "plugin:<name>|<command>" as a table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "hearth/command_call.hpp"
#include "hearth/command_table.hpp"
#include "hearth/result.hpp"

namespace hearth {

class backend;
struct app_context;
class shell_plugin;

// What a plugin may reach while the shell runs.
class plugin_host {
public:
    virtual ~plugin_host() = default;
    virtual const app_context& context() const = 0;
    virtual backend& platform() = 0;
    virtual shell_plugin* find_plugin(std::string_view name) = 0;
    // Runs a task on the shell's asynchronous runtime (a worker thread).
    virtual void spawn(std::function<void()> task) = 0;
};

class shell_plugin {
public:
    virtual ~shell_plugin() = default;

    virtual std::string_view name() const = 0;

    // Called once by build_shell with the plugin's entry of plugin_settings (null when absent).
    virtual result<void> initialize(plugin_host& host, const nlohmann::json& settings) {
        (void)host;
        (void)settings;
        return {};
    }

    // Script injected into every page served from the app origin; empty for none.
    virtual std::string page_script() const { return {}; }

    // The commands it offers, by the name after the "|"; read by the dispatcher after initialize.
    virtual const command_table& commands() const = 0;
};

}  // namespace hearth
