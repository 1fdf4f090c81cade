// The program's one capability: what the main window's local page is granted.
#pragma once

#include "hearth/capability.hpp"

namespace orvanta {

hearth::capability program_capability();

}  // namespace orvanta
