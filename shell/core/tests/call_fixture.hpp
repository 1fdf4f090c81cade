// Calls as the bridge would make them, and the answers they receive.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hearth/asset_server.hpp"
#include "hearth/command_call.hpp"

namespace hearth::testing {

struct delivered_answer {
    bool ok;
    json value;
};

// Every answer given to the calls made through one recorder, in order.
struct answer_recorder {
    std::shared_ptr<std::vector<delivered_answer>> answers = std::make_shared<std::vector<delivered_answer>>();

    std::shared_ptr<answer_channel> channel() const {
        return std::make_shared<answer_channel>([answers = answers](bool ok, std::string text) {
            answers->push_back({ok, json::parse(text)});
        });
    }
    std::size_t count() const { return answers->size(); }
    const delivered_answer& last() const { return answers->back(); }
};

inline command_call make_call(std::string command, call_arguments arguments, const answer_recorder& recorder,
                              std::string invoke_key, std::string window_label = "main",
                              std::string origin = std::string(app_origin)) {
    command_call call;
    call.command = std::move(command);
    call.arguments = std::move(arguments);
    call.invoke_key = std::move(invoke_key);
    call.window_label = window_label;
    call.webview_label = std::move(window_label);
    call.origin = std::move(origin);
    call.answer = recorder.channel();
    return call;
}

}  // namespace hearth::testing
