// The command path of one bridge call: key, access check, plugin or command handler, answer.
#include <iostream>

#include "hearth/asset_server.hpp"
#include "hearth/data_channel.hpp"
#include "shell_state.hpp"
#include "shell_texts.hpp"

namespace hearth {

namespace {

struct plugin_command {
    std::string plugin;
    std::string command;  // after the first "|"; empty when there is none
};

plugin_command split_plugin_command(std::string_view full) {
    std::string_view rest = full.substr(texts::plugin_prefix.size());
    auto bar = rest.find('|');
    if (bar == std::string_view::npos) return {std::string(rest), {}};
    return {std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1))};
}

bool is_plugin_command(std::string_view command) { return command.starts_with(texts::plugin_prefix); }

// Compares without stopping at the first difference, so timing tells nothing about the key.
bool same_key(std::string_view given, std::string_view expected) {
    if (given.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

void reject(const std::shared_ptr<answer_channel>& channel, std::string_view text) {
    if (channel) channel->answer(false, json(text).dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<std::vector<allowed_command>> grants_for(const app_context& context,
                                                        const command_call& call) {
    if (!context.access) return std::nullopt;  // no access list: nothing is admitted
    return context.access->find_grants(call_site{
        .command = call.command,
        .window_label = call.window_label,
        .webview_label = call.webview_label,
        .page_is_local = call.origin == app_origin,
        .page_origin = call.origin,
    });
}

// Runs a handler; one that throws rejects the call with what it threw.
template <class Handler>
bool run_guarded(const std::shared_ptr<answer_channel>& channel, Handler&& handler) {
    try {
        return handler();
    } catch (const std::exception& failure) {
        reject(channel, failure.what());
        return true;
    }
}

}  // namespace

void shell_application::dispatch_call(command_call call) {
    state& s = *state_;
    if (!same_key(call.invoke_key, s.invoke_key)) {
        std::cerr << texts::wrong_invoke_key(call.command) << std::endl;
        return;
    }
    const std::shared_ptr<answer_channel> channel = call.answer;
    const std::string command = call.command;
    const bool plugin_call = is_plugin_command(command);

    const bool checked = plugin_call ? command != data_channel_fetch_command
                                     : s.context.access && s.context.access->check_app_commands();
    if (checked) {
        auto grants = grants_for(s.context, call);
        if (!grants) return reject(channel, texts::not_allowed_by_acl(command));
        call.grants = std::move(*grants);
    }

    if (!plugin_call) {
        bool taken = run_guarded(channel, [&] { return s.handler && s.handler(call); });
        if (!taken) reject(channel, texts::command_not_found(command));
        return;
    }

    auto target = split_plugin_command(command);
    shell_plugin* plugin = find_plugin(target.plugin);
    if (!plugin) return reject(channel, texts::plugin_not_found(target.plugin));
    bool taken = run_guarded(channel, [&] { return plugin->handle(target.command, std::move(call)); });
    if (!taken) reject(channel, texts::command_not_found(target.command));
}

}  // namespace hearth
