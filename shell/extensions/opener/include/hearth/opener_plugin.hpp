// The URL-opener extension ("plugin:opener|..."): addresses and folders opened by the system.
#pragma once

#include <memory>

#include "hearth/plugin.hpp"

namespace hearth {

struct opener_options {
    // Inject the page script that sends new-window link clicks to the system's browser.
    bool open_links_in_browser = false;
};

std::unique_ptr<shell_plugin> make_opener_plugin(opener_options options);

}  // namespace hearth
