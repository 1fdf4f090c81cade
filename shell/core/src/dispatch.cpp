// The command path of one bridge call, in one pass: key, origin, access list and the command's
// own rule, then the body, then the command, then the answer.
#include <iostream>

#include "hearth/asset_server.hpp"
#include "hearth/call_origin.hpp"
#include "hearth/data_channel.hpp"
#include "shell_state.hpp"
#include "shell_texts.hpp"

namespace hearth {

namespace {

// JSON arguments are small; a body past this is refused before it is held.
constexpr std::size_t json_body_limit = std::size_t{16} << 20;

struct plugin_command {
    std::string_view plugin;
    std::string_view command;  // after the first "|"; empty when there is none
};

plugin_command split_plugin_command(std::string_view full) {
    std::string_view rest = full.substr(texts::plugin_prefix.size());
    auto bar = rest.find('|');
    if (bar == std::string_view::npos) return {rest, {}};
    return {rest.substr(0, bar), rest.substr(bar + 1)};
}

bool is_plugin_command(std::string_view command) { return command.starts_with(texts::plugin_prefix); }

// Compares without stopping at the first difference, so timing tells nothing about the key.
bool same_key(std::string_view given, std::string_view expected) {
    unsigned difference = given.size() == expected.size() && !expected.empty() ? 0u : 1u;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char got = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(got ^ expected[i]);
    }
    return difference == 0;
}

void reject(command_call& call, std::string_view text) { answer_error(call, json(text)); }

std::optional<std::vector<allowed_command>> grants_for(const app_context& context, const command_call& call) {
    if (!context.access) return std::nullopt;  // no access list: nothing is admitted
    return context.access->find_grants(call_site{
        .command = call.command,
        .window_label = call.window_label,
        .webview_label = call.webview_label,
        .page_is_local = call.origin == app_origin,
        .page_origin = call.origin,
    });
}

// The body as the command's arguments: the bytes of an octet-stream body, JSON otherwise.
std::optional<call_arguments> arguments_of(std::string_view content_type, bytes body) {
    if (content_type == texts::bytes_type) return call_arguments{std::move(body)};
    if (body.empty()) return call_arguments{json::object()};
    auto parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return call_arguments{std::move(parsed)};
}

// Runs the command; one that throws rejects the call with what it threw.
void run_guarded(const command_entry& entry, command_call call) {
    const auto channel = call.answer;
    try {
        entry.run(std::move(call));
    } catch (const std::exception& failure) {
        if (channel) channel->answer(false, answer_text(json(failure.what())));
    }
}

}  // namespace

void shell_application::dispatch_call(command_call call) {
    state& s = *state_;
    if (!same_key(call.invoke_key, s.invoke_key)) {
        std::cerr << texts::wrong_invoke_key(call.command) << std::endl;
        return;
    }
    if (!comes_from_app_origin(call.source)) {
        std::cerr << texts::wrong_origin(call.command) << std::endl;
        return;
    }
    call.origin = std::string(app_origin);

    const bool plugin_call = is_plugin_command(call.command);
    const bool checked = plugin_call ? call.command != data_channel_fetch_command
                                     : s.context.access && s.context.access->check_app_commands();
    if (checked) {
        auto grants = grants_for(s.context, call);
        if (!grants) return reject(call, texts::not_allowed_by_acl(call.command));
        call.grants = std::move(*grants);
    }

    const command_entry* entry = nullptr;
    if (plugin_call) {
        const auto target = split_plugin_command(call.command);
        shell_plugin* plugin = find_plugin(target.plugin);
        if (!plugin) return reject(call, texts::plugin_not_found(target.plugin));
        entry = plugin->commands().find(target.command);
        if (!entry) return reject(call, texts::command_not_found(target.command));
    } else {
        entry = s.handler.find(call.command);
        if (!entry) return reject(call, texts::command_not_found(call.command));
    }
    if (entry->admits && !entry->admits(call)) return reject(call, texts::not_allowed_by_acl(call.command));

    if (entry->streams_body) return run_guarded(*entry, std::move(call));
    auto body = std::move(call.body);
    const auto limit = call.content_type == texts::bytes_type ? std::nullopt : std::optional(json_body_limit);
    read_whole_body(std::move(body), limit, [entry, call = std::move(call)](result<bytes> read) mutable {
        if (!read && read.failure().message == body_too_large) return reject(call, texts::json_body_too_large);
        if (!read) return;  // the page is gone; the unanswered call is refused
        auto arguments = arguments_of(call.content_type, std::move(read).value());
        if (!arguments) return reject(call, texts::invalid_json_body);
        call.arguments = std::move(*arguments);
        run_guarded(*entry, std::move(call));
    });
}

}  // namespace hearth
