// The dialog commands' arguments read into the backend's request records.
#pragma once

#include <string_view>

#include "hearth/backend.hpp"
#include "hearth/command_call.hpp"

namespace hearth {

struct open_request {
    open_dialog_request dialog;
    bool recursive = false;  // a picked folder admits everything below it, not only its children
};

// {options: {title, defaultPath, filters: [{name, extensions}]}}; options may be absent.
result<save_dialog_request> read_save_request(const command_call& call);
// {options: {directory, multiple, recursive, title, defaultPath, filters}}
result<open_request> read_open_request(const command_call& call);
// {message, title?, kind?: "info" | "warning" | "error"}, with the buttons the command shows.
result<message_dialog_request> read_message_request(const command_call& call, std::string_view command,
                                                    message_buttons buttons, std::string_view default_title);

}  // namespace hearth
