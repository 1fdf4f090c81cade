/*
 * Builds an admit rule that lets a command run only for one named window whose call carries the
 * app origin.
 */
#include "hearth/command_table.hpp"

#include "hearth/asset_server.hpp"

namespace hearth {

std::function<bool(const command_call&)> only_window_at_app_origin(std::string window_label) {
    return [window_label = std::move(window_label)](const command_call& call) {
        return call.window_label == window_label && call.origin == app_origin;
    };
}

}  // namespace hearth
