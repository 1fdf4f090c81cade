// The shell as a program assembles it: builder, plugins, command handler, build, run, dispatch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hearth/app_context.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/backend.hpp"
#include "hearth/command_call.hpp"
#include "hearth/plugin.hpp"
#include "hearth/result.hpp"

namespace hearth {

// The shell's own name, used by the "core:app" version command ("hearth_version").
inline constexpr std::string_view shell_name = "hearth";
inline constexpr std::string_view shell_version = "0.1.0";

struct shell_builder {
    std::vector<std::unique_ptr<shell_plugin>> plugins;
    command_table handler;              // the program's own commands (without "plugin:")
    std::string invoke_key;             // 32 hex digits from 16 secure random bytes
    std::unique_ptr<backend> platform;  // the program's; build_shell fails without one
};

shell_builder new_shell_builder();
void register_plugin(shell_builder& builder, std::unique_ptr<shell_plugin> plugin);
// The program's own commands: every call without the "plugin:" prefix is looked up here.
void set_command_handler(shell_builder& builder, command_table handler);

class shell_application;

result<std::unique_ptr<shell_application>> build_shell(shell_builder builder, app_context context);

// Runs the event loop and ends the process with its exit code; never returns.
[[noreturn]] void run_shell(std::unique_ptr<shell_application> application);

// The web-view module, which links nothing of the core, reaches the shell through the virtual
// methods here.
class shell_application : public plugin_host {
public:
    ~shell_application() override;

    // The command path for one call from the bridge, in one pass: the invoke key, the origin,
    // the access list and the command's own rule are checked before any body byte is read; then
    // the body is read (unless the command streams it) and the command runs. The call is answered
    // exactly once, or dropped unanswered when its key or its origin is wrong.
    virtual void dispatch_call(command_call call);

    // A page file of the app origin: status, headers and body.
    virtual asset_response serve_page_file(std::string_view request_path) const;

    // For the page-side entry point only; the shell alone compares keys.
    virtual const std::string& invoke_key() const;
    // The scripts injected into app-origin pages, after the bridge itself: each plugin's, in order.
    virtual std::vector<std::string> plugin_page_scripts() const;
    // The plugins in order, for tests: defined in the test support library (hearth_testing) alone.
    std::vector<std::string_view> plugin_names() const;

    const app_context& context() const override;
    backend& platform() override;
    shell_plugin* find_plugin(std::string_view name) override;
    void spawn(std::function<void()> task) override;

private:
    friend result<std::unique_ptr<shell_application>> build_shell(shell_builder, app_context);
    shell_application();
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace hearth
