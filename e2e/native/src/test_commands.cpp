/*
 * Defines the end-to-end test commands as plain functions that return JSON, and wraps each in a
 * command_table entry that turns the result into an answer. A null result means the command wanted
 * a raw byte body but got JSON, and it becomes an error answer. The mark count is a process-wide
 * atomic shared by all calls.
 */
#include "orvanta/test_commands.hpp"

#include <glib.h>

#include <atomic>
#include <functional>
#include <map>
#include <string_view>

namespace orvanta {

namespace {

using hearth::json;

std::atomic<long> marks{0};

json checksum(hearth::command_call& call) {
    const auto* body = std::get_if<hearth::bytes>(&call.arguments);
    if (!body) return nullptr;
    gchar* digest = g_compute_checksum_for_data(G_CHECKSUM_SHA256, body->data(), body->size());
    // GLib returns a hex string that must be freed with g_free once it is copied into the JSON.
    json answer = {{"length", body->size()}, {"sha256", digest}};
    g_free(digest);
    return answer;
}

json echo(hearth::command_call& call) {
    return {{"window_label", call.window_label},
            {"webview_label", call.webview_label},
            {"origin", call.origin},
            {"headers", call.headers},
            {"body", std::holds_alternative<hearth::bytes>(call.arguments) ? "bytes" : "json"}};
}

const std::map<std::string_view, std::function<json(hearth::command_call&)>> commands = {
    {"e2e_checksum", checksum},
    {"e2e_mark", [](hearth::command_call&) -> json { return ++marks; }},
    {"e2e_marks", [](hearth::command_call&) -> json { return marks.load(); }},
    {"e2e_echo", echo},
};

}  // namespace

void add_test_commands(hearth::command_table& table) {
    for (const auto& [name, function] : commands) {
        table.add(std::string(name), {.run = [function](hearth::command_call call) {
                      const json answer = function(call);
                      if (answer.is_null())
                          hearth::answer_error(call, "command " + call.command + " expects a byte body");
                      else hearth::answer_ok(call, answer);
                  }});
    }
}

}  // namespace orvanta
