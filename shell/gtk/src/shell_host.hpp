// The shell as the web view module sees it: page files, the bridge's calls, the page scripts.
#pragma once

#include <functional>

#include "hearth/command_call.hpp"
#include "webview_module.hpp"

namespace hearth {
class shell_application;
}

namespace hearth::gtk {

class shell_host final : public webview_host {
public:
    shell_host(shell_application& app, std::function<void()> quit) : app_(app), quit_(std::move(quit)) {}

    asset_response serve_page_file(std::string_view request_path) override;
    void dispatch(command_call call, bridge_answer answer) override;
    const std::string& invoke_key() const override;
    std::vector<std::string> page_scripts() const override;
    const window_icon& default_icon() const override;
    void last_window_closed() override { quit_(); }

private:
    shell_application& app_;
    std::function<void()> quit_;
};

}  // namespace hearth::gtk
