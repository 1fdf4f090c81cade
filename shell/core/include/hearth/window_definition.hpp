// One window as the configuration or a page's window request describes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "hearth/result.hpp"

namespace hearth {

struct window_url {
    bool external = false;  // false: a path inside the app origin; true: an absolute address
    std::string value = "index.html";
};

struct window_definition {
    std::string label = "main";
    bool create = true;
    window_url url;
    std::optional<std::string> user_agent;
    bool drag_drop_enabled = true;
    bool center = false;
    std::optional<double> x, y;
    double width = 800, height = 600;
    std::optional<double> min_width, min_height, max_width, max_height;
    std::optional<nlohmann::json> prevent_overflow;  // a flag or {width, height}
    bool resizable = true, maximizable = true, minimizable = true, closable = true;
    std::string title;  // the reader's default is the shell's placeholder title
    bool fullscreen = false;
    bool focus = true, focusable = true;
    bool transparent = false, maximized = false;
    bool visible = true, decorations = true;
    bool always_on_bottom = false, always_on_top = false, visible_on_all_workspaces = false;
    bool content_protected = false, skip_taskbar = false;
    std::optional<std::string> window_classname;
    std::optional<std::string> theme;
    std::string title_bar_style = "Visible";
    std::optional<nlohmann::json> traffic_light_position;
    bool hidden_title = false, accept_first_mouse = false;
    std::optional<std::string> tabbing_identifier, additional_browser_args;
    bool shadow = true;
    std::optional<nlohmann::json> window_effects;
    bool incognito = false;
    std::optional<std::string> parent;
    std::optional<std::string> proxy_url;
    bool zoom_hotkeys_enabled = false, browser_extensions_enabled = false;
    bool use_https_scheme = false;
    std::optional<bool> devtools;
    std::optional<nlohmann::json> background_color;
    std::optional<std::string> background_throttling;
    bool javascript_disabled = false;
    bool allow_link_preview = true;
    bool disable_input_accessory_view = false;
    std::optional<std::string> data_directory;
    std::optional<std::array<std::uint8_t, 16>> data_store_identifier;
    std::string scroll_bar_style = "default";
};

// The shell's title for a window that gives none.
inline constexpr const char* placeholder_window_title = "Hearth App";

// Reads a JSON object into a window_definition: camelCase keys and their lower-case hyphenated
// forms; a key outside the list is an error that names it and lists the accepted keys.
result<window_definition> read_window_definition(const nlohmann::json& options);

}  // namespace hearth
