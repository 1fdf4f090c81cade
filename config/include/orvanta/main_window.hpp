// The label of the program's main window: the one window whose page the access list and the
// token commands admit.
#pragma once

#include <string_view>

namespace orvanta {

inline constexpr std::string_view main_window_label = "main";

}  // namespace orvanta
