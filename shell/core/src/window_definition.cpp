// The window-definition reader: one table row per key, each with the setter that reads its value.
#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <set>
#include <vector>

#include "hearth/window_definition.hpp"

namespace hearth {

namespace {

using json = nlohmann::json;
using setter = std::function<result<void>(const json& value, window_definition& window)>;
using window = window_definition;

error wrong_kind(std::string_view key, std::string_view expected) {
    return error{"invalid value for key `" + std::string(key) + "`: expected " + std::string(expected)};
}

setter flag(bool window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (!v.is_boolean()) return error{"a flag (true or false)"};
        w.*field = v.get<bool>();
        return {};
    };
}

setter optional_flag(std::optional<bool> window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (v.is_null()) return w.*field = std::nullopt, result<void>{};
        if (!v.is_boolean()) return error{"a flag (true or false)"};
        w.*field = v.get<bool>();
        return {};
    };
}

setter number(double window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (!v.is_number()) return error{"a number"};
        w.*field = v.get<double>();
        return {};
    };
}

setter optional_number(std::optional<double> window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (v.is_null()) return w.*field = std::nullopt, result<void>{};
        if (!v.is_number()) return error{"a number"};
        w.*field = v.get<double>();
        return {};
    };
}

setter text(std::string window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (!v.is_string()) return error{"a text"};
        w.*field = v.get<std::string>();
        return {};
    };
}

setter optional_text(std::optional<std::string> window::*field) {
    return [field](const json& v, window& w) -> result<void> {
        if (v.is_null()) return w.*field = std::nullopt, result<void>{};
        if (!v.is_string()) return error{"a text"};
        w.*field = v.get<std::string>();
        return {};
    };
}

std::string choice_list(std::initializer_list<std::string_view> choices) {
    std::string out = "one of";
    for (auto c : choices) out += " \"" + std::string(c) + "\"";
    return out;
}

template <class Field>
setter choice(Field window::*field, std::initializer_list<std::string_view> choices) {
    std::vector<std::string> allowed(choices.begin(), choices.end());
    std::string expected = choice_list(choices);
    return [field, allowed, expected](const json& v, window& w) -> result<void> {
        if constexpr (std::is_same_v<Field, std::optional<std::string>>)
            if (v.is_null()) return w.*field = std::nullopt, result<void>{};
        if (!v.is_string() || std::find(allowed.begin(), allowed.end(), v.get<std::string>()) == allowed.end())
            return error{expected};
        w.*field = v.get<std::string>();
        return {};
    };
}

// A JSON value kept as it is, of one of the given kinds.
setter optional_value(std::optional<json> window::*field, std::initializer_list<json::value_t> kinds,
                      std::string_view expected) {
    std::vector<json::value_t> accepted(kinds);
    return [field, accepted, expected = std::string(expected)](const json& v, window& w) -> result<void> {
        if (v.is_null()) return w.*field = std::nullopt, result<void>{};
        if (std::find(accepted.begin(), accepted.end(), v.type()) == accepted.end()) return error{expected};
        w.*field = v;
        return {};
    };
}

bool has_scheme(std::string_view address) {
    auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(address[0])))
        return false;
    return std::all_of(address.begin(), address.begin() + colon, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

result<void> read_url(const json& v, window& w) {
    if (!v.is_string()) return error{"a text"};
    std::string address = v.get<std::string>();
    w.url = window_url{.external = has_scheme(address), .value = address};
    return {};
}

result<void> read_prevent_overflow(const json& v, window& w) {
    if (v.is_null()) return w.prevent_overflow = std::nullopt, result<void>{};
    bool margin = v.is_object() && v.size() == 2 && v.contains("width") && v.contains("height") &&
                  v["width"].is_number() && v["height"].is_number();
    if (!v.is_boolean() && !margin) return error{"a flag or a margin {width, height}"};
    w.prevent_overflow = v;
    return {};
}

result<void> read_data_store_identifier(const json& v, window& w) {
    if (v.is_null()) return w.data_store_identifier = std::nullopt, result<void>{};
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

struct key_row {
    std::string_view key;
    setter read;
    bool hyphenated_form = true;
    std::string_view other_form = {};
};

using v = json::value_t;

const std::vector<key_row>& key_table() {
    static const std::vector<key_row> rows = {
        {"label", text(&window::label)},
        {"create", flag(&window::create)},
        {"url", read_url},
        {"userAgent", optional_text(&window::user_agent)},
        {"dragDropEnabled", flag(&window::drag_drop_enabled)},
        {"center", flag(&window::center)},
        {"x", optional_number(&window::x)},
        {"y", optional_number(&window::y)},
        {"width", number(&window::width)},
        {"height", number(&window::height)},
        {"minWidth", optional_number(&window::min_width)},
        {"minHeight", optional_number(&window::min_height)},
        {"maxWidth", optional_number(&window::max_width)},
        {"maxHeight", optional_number(&window::max_height)},
        {"preventOverflow", read_prevent_overflow},
        {"resizable", flag(&window::resizable)},
        {"maximizable", flag(&window::maximizable)},
        {"minimizable", flag(&window::minimizable)},
        {"closable", flag(&window::closable)},
        {"title", text(&window::title)},
        {"fullscreen", flag(&window::fullscreen)},
        {"focus", flag(&window::focus)},
        {"focusable", flag(&window::focusable)},
        {"transparent", flag(&window::transparent)},
        {"maximized", flag(&window::maximized)},
        {"visible", flag(&window::visible)},
        {"decorations", flag(&window::decorations)},
        {"alwaysOnBottom", flag(&window::always_on_bottom)},
        {"alwaysOnTop", flag(&window::always_on_top)},
        {"visibleOnAllWorkspaces", flag(&window::visible_on_all_workspaces)},
        {"contentProtected", flag(&window::content_protected)},
        {"skipTaskbar", flag(&window::skip_taskbar)},
        {"windowClassname", optional_text(&window::window_classname), false},
        {"theme", choice(&window::theme, {"light", "dark"})},
        {"titleBarStyle", choice(&window::title_bar_style, {"Visible", "Transparent", "Overlay"})},
        {"trafficLightPosition", optional_value(&window::traffic_light_position, {v::object}, "a position {x, y}")},
        {"hiddenTitle", flag(&window::hidden_title)},
        {"acceptFirstMouse", flag(&window::accept_first_mouse)},
        {"tabbingIdentifier", optional_text(&window::tabbing_identifier)},
        {"additionalBrowserArgs", optional_text(&window::additional_browser_args)},
        {"shadow", flag(&window::shadow)},
        {"windowEffects", optional_value(&window::window_effects, {v::object}, "a record")},
        {"incognito", flag(&window::incognito)},
        {"parent", optional_text(&window::parent)},
        {"proxyUrl", optional_text(&window::proxy_url)},
        {"zoomHotkeysEnabled", flag(&window::zoom_hotkeys_enabled)},
        {"browserExtensionsEnabled", flag(&window::browser_extensions_enabled)},
        {"useHttpsScheme", flag(&window::use_https_scheme)},
        {"devtools", optional_flag(&window::devtools)},
        {"backgroundColor", optional_value(&window::background_color, {v::string, v::array, v::object}, "a colour")},
        {"backgroundThrottling", choice(&window::background_throttling, {"disabled", "suspend", "throttle"})},
        {"javascriptDisabled", flag(&window::javascript_disabled)},
        {"allowLinkPreview", flag(&window::allow_link_preview)},
        {"disableInputAccessoryView", flag(&window::disable_input_accessory_view), true, "disable_input_accessory_view"},
        {"dataDirectory", optional_text(&window::data_directory)},
        {"dataStoreIdentifier", read_data_store_identifier},
        {"scrollBarStyle", choice(&window::scroll_bar_style, {"default", "fluentOverlay"})},
    };
    return rows;
}

std::string hyphenated(std::string_view camel) {
    std::string out;
    for (char c : camel) {
        if (std::isupper(static_cast<unsigned char>(c))) {
            out += '-';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

struct accepted_form {
    std::string form;
    const key_row* row;
};

// Every accepted spelling, in table order: the key, then its other forms.
const std::vector<accepted_form>& accepted_forms() {
    static const std::vector<accepted_form> forms = [] {
        std::vector<accepted_form> out;
        for (const auto& row : key_table()) {
            out.push_back({std::string(row.key), &row});
            if (std::string dashed = hyphenated(row.key); row.hyphenated_form && dashed != row.key)
                out.push_back({dashed, &row});
            if (!row.other_form.empty()) out.push_back({std::string(row.other_form), &row});
        }
        return out;
    }();
    return forms;
}

const key_row* find_row(std::string_view form) {
    for (const auto& accepted : accepted_forms())
        if (accepted.form == form) return accepted.row;
    return nullptr;
}

error unknown_key(std::string_view key) {
    std::string message = "unknown key `" + std::string(key) + "`, expected one of ";
    bool first = true;
    for (const auto& accepted : accepted_forms()) {
        message += (first ? "`" : ", `") + accepted.form + "`";
        first = false;
    }
    return error{message};
}

}  // namespace

result<window_definition> read_window_definition(const nlohmann::json& options) {
    if (!options.is_object()) return error{"window options must be a JSON object"};
    window_definition window;
    window.title = placeholder_window_title;
    std::set<const key_row*> seen;
    for (const auto& [key, value] : options.items()) {
        const key_row* row = find_row(key);
        if (!row) return unknown_key(key);
        if (!seen.insert(row).second) return error{"duplicate key `" + std::string(row->key) + "`"};
        if (auto read = row->read(value, window); !read) return wrong_kind(key, read.failure().message);
    }
    return window;
}

}  // namespace hearth
