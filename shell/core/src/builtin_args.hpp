// Typed argument reading and answering for the built-in extensions.
#pragma once

#include <optional>

#include "hearth/command_call.hpp"
#include "shell_texts.hpp"

namespace hearth {

// The value under `key` as T; a value of another kind gives the codec's type-mismatch message.
template <class T>
result<T> read_command_as(const command_call& call, std::string_view command, std::string_view key) {
    auto value = read_command_value(call, command, key);
    if (!value) return value.failure();
    try {
        return value.value().template get<T>();
    } catch (const json::exception& mismatch) {
        return error{texts::invalid_args(command, key, mismatch.what())};
    }
}

// As above, but an absent key or null gives no value.
template <class T>
result<std::optional<T>> read_optional_as(const command_call& call, std::string_view command, std::string_view key) {
    auto value = read_command_value(call, command, key);
    if (!value || value.value().is_null()) return std::optional<T>{};
    auto typed = read_command_as<T>(call, command, key);
    if (!typed) return typed.failure();
    return std::optional<T>(std::move(typed.value()));
}

inline void answer_result(command_call& call, const result<json>& outcome) {
    if (outcome) answer_ok(call, outcome.value());
    else answer_error(call, outcome.failure().message);
}

}  // namespace hearth
