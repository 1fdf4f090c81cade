/*
 * Forwards the web-view module's requests to the shell application. Page files are served from the
 * app's assets with its config, and each bridge call is dispatched with its answer wrapped in a
 * shared channel.
 */
#include "shell_host.hpp"

#include "hearth/shell.hpp"

namespace hearth::gtk {

asset_response shell_host::serve_page_file(std::string_view request_path) {
    const auto& context = app_.context();
    return serve_asset(*context.assets, request_path, context.config);
}

void shell_host::dispatch(command_call call, bridge_answer answer) {
    call.answer = std::make_shared<answer_channel>(std::move(answer));
    app_.dispatch_call(std::move(call));
}

const std::string& shell_host::invoke_key() const { return app_.invoke_key(); }

std::vector<std::string> shell_host::page_scripts() const { return app_.plugin_page_scripts(); }

const window_icon& shell_host::default_icon() const { return app_.context().default_window_icon; }

}  // namespace hearth::gtk
