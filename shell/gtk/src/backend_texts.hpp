// The backend's own texts, as the user and the shell see them.
#pragma once

#include <string_view>

namespace hearth::gtk::texts {

// The error that run returns when the web-view module cannot be loaded, after the missing-runtime
// dialog has been closed.
inline constexpr std::string_view runtime_missing =
    "runtime error: Could not find the webview runtime, make sure it is installed";
// The error that run returns when gtk_init_check fails, before anything else is tried.
inline constexpr std::string_view display_missing = "runtime error: cannot open the display";
// What create_window answers when its task runs while runtime_ or host_ is still null, that is
// before run has set them up or after run failed to.
inline constexpr std::string_view runtime_not_running = "the web view runtime is not running";

// The title of the missing-runtime dialog; the dialog test expects exactly this text.
inline constexpr const char* missing_runtime_title = "Error";
inline constexpr const char* runtime_download_address = "https://webkitgtk.org/";
// Pango markup: the link is opened with the system's handler.
inline constexpr const char* missing_runtime_markup =
    "Could not find the WebKitGTK Runtime.\n\n"
    "Make sure it is installed or get it from <a href=\"https://webkitgtk.org/\">https://webkitgtk.org/</a>"
    " (on Debian, the package libwebkit2gtk-4.1-0).\n\n"
    "You may have it installed on another user account, but it is not available for this one.";

// Fallback titles, used by the native dialogs when a request's title is empty.
inline constexpr const char* save_title = "Save File";
inline constexpr const char* open_file_title = "Open File";
inline constexpr const char* open_folder_title = "Select Folder";
// The underscore in each button label marks that button's mnemonic key.
inline constexpr const char* cancel_label = "_Cancel";
inline constexpr const char* save_label = "_Save";
inline constexpr const char* open_label = "_Open";
inline constexpr const char* select_label = "_Select";

}  // namespace hearth::gtk::texts
