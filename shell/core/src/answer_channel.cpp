#include "hearth/command_call.hpp"

namespace hearth {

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
