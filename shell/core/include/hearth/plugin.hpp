// The extension mechanism: a plugin names itself, may inject a page script into app-origin pages,
// and handles the commands "plugin:<name>|<command>".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "hearth/command_call.hpp"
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

    // `command` is the part after "|". Returns false when the plugin does not offer it (the call
    // is then rejected by the dispatcher); true when it took the call and will answer it.
    virtual bool handle(std::string_view command, command_call call) = 0;
};

}  // namespace hearth
