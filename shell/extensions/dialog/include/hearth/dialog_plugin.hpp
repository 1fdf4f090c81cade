// The dialog extension ("plugin:dialog|..."): native save/open pickers and message boxes.
#pragma once

#include <memory>

#include "hearth/plugin.hpp"

namespace hearth {

std::unique_ptr<shell_plugin> make_dialog_plugin();

}  // namespace hearth
