// Who the program is: its constants.
#pragma once

#include <array>
#include <string_view>

#include "orvanta/main_window.hpp"

namespace orvanta::identity {

inline constexpr std::string_view product_name = "Orvanta";
// This text is also parsed as a semantic version when the context is built, so it must stay in
// that form.
inline constexpr std::string_view app_version = "0.1.0";
inline constexpr std::string_view app_identifier = "com.orvanta.app";
// It must parse as an address; build_app_context_with rejects it otherwise.
inline constexpr std::string_view dev_server_url = "http://localhost:5173";
inline constexpr std::string_view frontend_dir = "../dist";
inline constexpr std::array<std::string_view, 5> bundle_icons = {
    "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico",
};

// Taken from the shared header, so the window definition and the access list name the same window.
inline constexpr std::string_view main_window_label = orvanta::main_window_label;
inline constexpr std::string_view main_window_page = "index.html";

inline constexpr std::string_view authors = "you";
inline constexpr std::string_view description = "See your own portrait at older ages";
inline constexpr std::string_view package_name = "orvanta-app";

}  // namespace orvanta::identity
