// Readers of one window option's value: each checks the value's kind and sets its field.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "hearth/window_definition.hpp"

namespace hearth::window_options {

using json = nlohmann::json;
using setter = std::function<result<void>(const json& value, window_definition& window)>;
using window = window_definition;

inline bool is_flag(const json& v) { return v.is_boolean(); }
inline bool is_number(const json& v) { return v.is_number(); }
inline bool is_text(const json& v) { return v.is_string(); }

inline constexpr std::string_view a_flag = "a flag (true or false)";
inline constexpr std::string_view a_number = "a number";
inline constexpr std::string_view a_text = "a text";

// A key whose value must fit `fits`; the optional form also takes null for "not set".
template <class T>
setter required(T window::*field, bool (*fits)(const json&), std::string_view expected) {
    // A value that fails fits returns before the field changes, so a rejected value leaves the
    // window as it was. Null is rejected unless fits accepts it.
    return [=](const json& v, window& w) -> result<void> {
        if (!fits(v)) return error{std::string(expected)};
        w.*field = v.get<T>();
        return {};
    };
}

template <class T>
setter optional(std::optional<T> window::*field, bool (*fits)(const json&), std::string_view expected) {
    // Null clears the field to nullopt, and any other value must fit exactly as in required.
    return [=](const json& v, window& w) -> result<void> {
        if (v.is_null()) {
            w.*field = std::nullopt;
        } else {
            if (!fits(v)) return error{std::string(expected)};
            w.*field = v.get<T>();
        }
        return {};
    };
}

inline setter flag(bool window::*field) { return required(field, is_flag, a_flag); }
inline setter optional_flag(std::optional<bool> window::*field) { return optional(field, is_flag, a_flag); }
inline setter text(std::string window::*field) { return required(field, is_text, a_text); }
inline setter optional_text(std::optional<std::string> window::*field) { return optional(field, is_text, a_text); }

// Sizes and positions become the platform's whole pixels; a value outside these bounds (or not
// finite) could not be held by one, and no screen is that large (X11 keeps them in 16 bits).
struct number_range {
    // Both bounds are inclusive, and expected is the message returned for a number outside them.
    double low, high;
    std::string_view expected;
};
inline constexpr number_range a_size = {0, 32767, "a number from 0 to 32767"};
inline constexpr number_range a_position = {-32768, 32767, "a number from -32768 to 32767"};

// A non-number gets the plain "a number" message, while a number out of range or not finite gets
// the range's own message. With a_size, 40000 and -1 fail with the range text and the string "40"
// fails with "a number".
inline result<double> number_within(const json& v, const number_range& range) {
    if (!v.is_number()) return error{std::string(a_number)};
    const double value = v.get<double>();
    if (!std::isfinite(value) || value < range.low || value > range.high) return error{std::string(range.expected)};
    return value;
}

inline setter bounded_number(double window::*field, number_range range) {
    return [=](const json& v, window& w) -> result<void> {
        auto value = number_within(v, range);
        if (!value) return value.failure();
        w.*field = value.value();
        return {};
    };
}

// Null clears the field before any range check, so only non-null values are bounded.
inline setter optional_bounded_number(std::optional<double> window::*field, number_range range) {
    return [=](const json& v, window& w) -> result<void> {
        if (v.is_null()) {
            w.*field = std::nullopt;
            return {};
        }
        auto value = number_within(v, range);
        if (!value) return value.failure();
        w.*field = value.value();
        return {};
    };
}

inline setter size(double window::*field) { return bounded_number(field, a_size); }
inline setter optional_size(std::optional<double> window::*field) { return optional_bounded_number(field, a_size); }
inline setter optional_position(std::optional<double> window::*field) {
    return optional_bounded_number(field, a_position);
}

// For {"light", "dark"} this gives: one of "light" "dark".
inline std::string choice_list(std::initializer_list<std::string_view> choices) {
    std::string out = "one of";
    for (auto c : choices) out += " \"" + std::string(c) + "\"";
    return out;
}

template <class Field>
setter choice(Field window::*field, std::initializer_list<std::string_view> choices) {
    // The choices are copied into strings because the initializer_list's storage ends with this
    // call, while the returned lambda lives on.
    std::vector<std::string> allowed(choices.begin(), choices.end());
    std::string expected = choice_list(choices);
    return [field, allowed, expected](const json& v, window& w) -> result<void> {
        // Only an optional string field accepts null. For a plain string field null fails like any
        // other value. The comparison is exact, so "Light" is rejected.
        if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
            if (v.is_null()) {
                w.*field = std::nullopt;
                return {};
            }
        }
        if (!v.is_string() || std::find(allowed.begin(), allowed.end(), v.get<std::string>()) == allowed.end())
            return error{expected};
        w.*field = v.get<std::string>();
        return {};
    };
}

// A JSON value kept as it is, of one of the given kinds.
inline setter optional_value(std::optional<json> window::*field, std::initializer_list<json::value_t> kinds,
                             std::string_view expected) {
    // An empty kinds list accepts only null, and an accepted value is stored as a copy of the
    // JSON.
    std::vector<json::value_t> accepted(kinds);
    return [field, accepted, expected = std::string(expected)](const json& v, window& w) -> result<void> {
        if (!v.is_null() && std::find(accepted.begin(), accepted.end(), v.type()) == accepted.end())
            return error{expected};
        w.*field = v.is_null() ? std::nullopt : std::optional<json>(v);
        return {};
    };
}

inline bool has_scheme(std::string_view address) {
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    return std::all_of(address.begin(), address.begin() + colon, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Any string is accepted and stored unchanged, and external records only whether it starts with a
// scheme.
inline result<void> read_url(const json& v, window& w) {
    if (!v.is_string()) return error{"a text"};
    std::string address = v.get<std::string>();
    w.url = window_url{.external = has_scheme(address), .value = address};
    return {};
}

// Accepts null, a boolean, or an object with exactly the keys width and height, both numbers. The
// accepted value is kept as JSON, not converted.
inline result<void> read_prevent_overflow(const json& v, window& w) {
    bool margin = v.is_object() && v.size() == 2 && v.contains("width") && v.contains("height") &&
                  v["width"].is_number() && v["height"].is_number();
    if (!v.is_null() && !v.is_boolean() && !margin) return error{"a flag or a margin {width, height}"};
    w.prevent_overflow = v.is_null() ? std::nullopt : std::optional<json>(v);
    return {};
}

inline result<void> read_data_store_identifier(const json& v, window& w) {
    if (v.is_null()) {
        w.data_store_identifier = std::nullopt;
        return {};
    }
    // Needs an array of exactly 16 integers, each from 0 to 255. The loop stops at the first that
    // fails, and the field is set only after all 16 pass, so a bad element leaves the earlier
    // value in place.
    std::array<std::uint8_t, 16> id{};
    bool fits = v.is_array() && v.size() == id.size();
    for (std::size_t i = 0; fits && i < id.size(); ++i) {
        fits = v[i].is_number_integer() && v[i].get<std::int64_t>() >= 0 && v[i].get<std::int64_t>() <= 255;
        if (fits) id[i] = static_cast<std::uint8_t>(v[i].get<std::int64_t>());
    }
    if (!fits) return error{"16 bytes"};
    w.data_store_identifier = id;
    return {};
}

}  // namespace hearth::window_options
