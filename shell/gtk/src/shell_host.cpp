#include "shell_host.hpp"

#include "backend_texts.hpp"
#include "hearth/shell.hpp"

namespace hearth::gtk {

std::optional<call_arguments> read_call_arguments(std::string_view content_type, bytes&& body) {
    if (content_type == "application/octet-stream") return call_arguments{std::move(body)};
    if (body.empty()) return call_arguments{json::object()};
    auto parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return call_arguments{std::move(parsed)};
}

asset_response shell_host::serve_page_file(std::string_view request_path) {
    const auto& context = app_.context();
    return serve_asset(*context.assets, request_path, context.config);
}

void shell_host::dispatch(bridge_request request, bridge_answer answer) {
    auto arguments = read_call_arguments(request.content_type, std::move(request.body));
    if (!arguments) {
        answer(false, json(std::string(texts::invalid_json_body)).dump());
        return;
    }
    command_call call;
    call.command = std::move(request.command);
    call.arguments = std::move(*arguments);
    call.headers = std::move(request.headers);
    call.invoke_key = std::move(request.invoke_key);
    call.window_label = std::move(request.window_label);
    call.webview_label = std::move(request.webview_label);
    call.origin = std::move(request.origin);
    call.answer = std::make_shared<answer_channel>(std::move(answer));
    app_.dispatch_call(std::move(call));
}

void shell_host::drop_call(std::string command, std::string presented_key) {
    command_call call;
    call.command = std::move(command);
    call.invoke_key = std::move(presented_key);
    call.answer = std::make_shared<answer_channel>([](bool, std::string) {});
    app_.dispatch_call(std::move(call));
}

const std::string& shell_host::invoke_key() const { return app_.invoke_key(); }

std::vector<std::string> shell_host::page_scripts() const { return app_.plugin_page_scripts(); }

const window_icon& shell_host::default_icon() const { return app_.context().default_window_icon; }

}  // namespace hearth::gtk
