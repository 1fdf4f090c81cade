// The GTK file choosers and message boxes behind the backend's dialog calls. Main thread only;
// none of them blocks: each answers through its callback when it is closed.
#pragma once

#include "hearth/backend.hpp"

namespace hearth::gtk {

void show_save_dialog(const save_dialog_request& request, std::function<void(std::optional<std::string>)> done);
void show_open_dialog(const open_dialog_request& request,
                      std::function<void(std::optional<std::vector<std::string>>)> done);
void show_message_dialog(const message_dialog_request& request, std::function<void(bool)> done);

}  // namespace hearth::gtk
