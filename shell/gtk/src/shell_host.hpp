// The shell as the web view module sees it: page files, the bridge's calls, the page scripts.
#pragma once

#include <functional>

#include "hearth/command_call.hpp"
#include "webview_module.hpp"

namespace hearth {
class shell_application;
}

namespace hearth::gtk {

// Turns a checked bridge request into the shell's call record: raw bytes for an octet-stream
// body, JSON arguments otherwise; nothing when the JSON does not parse.
std::optional<call_arguments> read_call_arguments(std::string_view content_type, bytes&& body);

class shell_host final : public webview_host {
public:
    shell_host(shell_application& app, std::function<void()> quit) : app_(app), quit_(std::move(quit)) {}

    asset_response serve_page_file(std::string_view request_path) override;
    void dispatch(bridge_request request, bridge_answer answer) override;
    void drop_call(std::string command, std::string presented_key) override;
    const std::string& invoke_key() const override;
    std::vector<std::string> page_scripts() const override;
    const window_icon& default_icon() const override;
    void last_window_closed() override { quit_(); }

private:
    shell_application& app_;
    std::function<void()> quit_;
};

}  // namespace hearth::gtk
