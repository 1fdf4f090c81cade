// Calls as the bridge would make them, and the answers they receive.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hearth/asset_server.hpp"
#include "hearth/command_call.hpp"
#include "hearth/testing/memory_body.hpp"

namespace hearth::testing {

struct delivered_answer {
    bool ok;
    json value;
};

// Every answer given to the calls made through one recorder, in order.
struct answer_recorder {
    std::shared_ptr<std::vector<delivered_answer>> answers = std::make_shared<std::vector<delivered_answer>>();

    std::shared_ptr<answer_channel> channel() const {
        return std::make_shared<answer_channel>([answers = answers](bool ok, const std::string& text) {
            answers->push_back({ok, json::parse(text)});
        });
    }
    std::size_t count() const { return answers->size(); }
    const delivered_answer& last() const { return answers->back(); }
};

// The body as the page-side entry point sends it: raw bytes as they are, anything else as JSON.
inline void put_body(command_call& call, const call_arguments& arguments) {
    if (const auto* raw = std::get_if<bytes>(&arguments)) {
        call.content_type = "application/octet-stream";
        call.body = memory_body(*raw);
    } else {
        const std::string text = std::get<json>(arguments).dump();
        call.content_type = "application/json";
        call.body = memory_body(bytes(text.begin(), text.end()));
    }
}

// Where a call from a page at `page_origin` comes from, as the backend reports it.
inline call_source source_for(std::string_view page_origin) {
    return call_source{std::nullopt, std::string(app_origin) + "/__hearth__/ipc",
                       std::string(page_origin) + "/index.html", true};
}

inline command_call make_call(std::string command, call_arguments arguments, const answer_recorder& recorder,
                              std::string invoke_key, std::string window_label = "main",
                              const std::string& page_origin = std::string(app_origin)) {
    command_call call;
    call.command = std::move(command);
    put_body(call, arguments);
    // What the dispatcher fills in once it has read the body, for tests that skip it.
    call.arguments = std::move(arguments);
    call.origin = page_origin;
    call.invoke_key = std::move(invoke_key);
    call.window_label = window_label;
    call.webview_label = std::move(window_label);
    call.source = source_for(page_origin);
    call.answer = recorder.channel();
    return call;
}

}  // namespace hearth::testing
