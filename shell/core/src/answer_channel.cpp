#include <atomic>

#include "hearth/command_call.hpp"

namespace hearth {

struct answer_channel::state {
    sink deliver;
    std::atomic<bool> answered{false};
};

answer_channel::answer_channel(sink deliver) : state_(std::make_unique<state>()) {
    state_->deliver = std::move(deliver);
}

answer_channel::~answer_channel() = default;

bool answer_channel::answer(bool ok, std::string json_text) {
    if (state_->answered.exchange(true)) return false;
    if (state_->deliver) state_->deliver(ok, std::move(json_text));
    return true;
}

bool answer_channel::answered() const { return state_->answered.load(); }

// Answers are always valid JSON: text that is not UTF-8 is replaced, never thrown over.
std::string answer_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

namespace {

void deliver(command_call& call, bool ok, const json& value) {
    if (call.answer) call.answer->answer(ok, answer_text(value));
}

}  // namespace

void answer_ok(command_call& call, const json& value) { deliver(call, true, value); }
void answer_error(command_call& call, const json& error_value) { deliver(call, false, error_value); }

}  // namespace hearth
