// The page-side entry point injected into app-origin pages: window.__HEARTH__.invoke.
#pragma once

#include <string>
#include <string_view>

namespace hearth::gtk {

std::string bridge_script(std::string_view invoke_key);

}  // namespace hearth::gtk
