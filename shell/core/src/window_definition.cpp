// The window-definition reader: one table row per key, each with the setter that reads its value.
#include <set>
#include <vector>

#include "hearth/window_definition.hpp"
#include "window_option_readers.hpp"

namespace hearth {

namespace {

using json = nlohmann::json;
using namespace window_options;
using v = json::value_t;

// With the size reader's text this reads "invalid value for key `width`: expected a number from 0
// to 32767", where the key is the spelling the caller used.
error wrong_kind(std::string_view key, std::string_view expected) {
    return error{"invalid value for key `" + std::string(key) + "`: expected " + std::string(expected)};
}

// One accepted option. read sets its field, hyphenated_form adds the dashed spelling of key, and
// other_form, when not empty, is one more accepted spelling.
struct key_row {
    std::string_view key;
    setter read;
    bool hyphenated_form = true;
    std::string_view other_form = {};
};

// Built once on first use and kept for the program's life, which is why accepted_forms can hold
// pointers into it.
const std::vector<key_row>& key_table() {
    static const std::vector<key_row> rows = {
        {"label", text(&window::label)},
        {"create", flag(&window::create)},
        {"url", read_url},
        {"userAgent", optional_text(&window::user_agent)},
        {"dragDropEnabled", flag(&window::drag_drop_enabled)},
        {"center", flag(&window::center)},
        {"x", optional_position(&window::x)},
        {"y", optional_position(&window::y)},
        {"width", size(&window::width)},
        {"height", size(&window::height)},
        {"minWidth", optional_size(&window::min_width)},
        {"minHeight", optional_size(&window::min_height)},
        {"maxWidth", optional_size(&window::max_width)},
        {"maxHeight", optional_size(&window::max_height)},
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
        {"disableInputAccessoryView", flag(&window::disable_input_accessory_view), true,
         "disable_input_accessory_view"},
        {"dataDirectory", optional_text(&window::data_directory)},
        {"dataStoreIdentifier", read_data_store_identifier},
        {"scrollBarStyle", choice(&window::scroll_bar_style, {"default", "fluentOverlay"})},
    };
    return rows;
}

// Each capital becomes a dash plus its lower case, so dragDropEnabled gives drag-drop-enabled, and
// a key without capitals such as url comes back unchanged.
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
            // A key with no capitals adds no second entry because its dashed form equals it, and
            // windowClassname keeps only its own spelling because its row turns hyphenated_form
            // off.
            if (std::string dashed = hyphenated(row.key); row.hyphenated_form && dashed != row.key)
                out.push_back({dashed, &row});
            if (!row.other_form.empty()) out.push_back({std::string(row.other_form), &row});
        }
        return out;
    }();
    return forms;
}

// A linear search over every spelling. All spellings of one key lead to the same row, so
// alwaysOnTop and always-on-top resolve alike.
const key_row* find_row(std::string_view form) {
    for (const auto& accepted : accepted_forms())
        if (accepted.form == form) return accepted.row;
    return nullptr;
}

// Lists every accepted spelling, dashed and other forms included, in table order.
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

// Starts from a default window_definition with the placeholder title and reads the keys in the
// order items() yields them. The first unknown, repeated or badly typed key ends the read with its
// error, and no partial window is returned. An empty object gives the defaults.
result<window_definition> read_window_definition(const nlohmann::json& options) {
    if (!options.is_object()) return error{"window options must be a JSON object"};
    window_definition window;
    window.title = placeholder_window_title;
    // Keyed by row rather than by spelling, so x given twice, or alwaysOnTop next to
    // always-on-top, counts as a duplicate.
    std::set<const key_row*> seen;
    for (const auto& [key, value] : options.items()) {
        const key_row* row = find_row(key);
        if (!row) return unknown_key(key);
        if (!seen.insert(row).second) return error{"duplicate key `" + std::string(row->key) + "`"};
        // A reader's failure carries only what was expected, and wrong_kind adds the key as it was
        // written.
        if (auto read = row->read(value, window); !read) return wrong_kind(key, read.failure().message);
    }
    return window;
}

}  // namespace hearth
