// What the shell needs from a platform: windows with web views, the event loop, native dialogs.
// The program hands one to the shell builder: the GTK/WebKitGTK backend, or a fake in tests.
// Every method may be called from any thread unless it says otherwise; callbacks may run on any
// thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hearth/result.hpp"
#include "hearth/window_definition.hpp"

namespace hearth {

class shell_application;

struct dialog_filter {
    std::string name;
    std::vector<std::string> extensions;
};

struct save_dialog_request {
    std::string title;
    std::string default_path;
    std::vector<dialog_filter> filters;
};

struct open_dialog_request {
    std::string title;
    std::string default_path;
    std::vector<dialog_filter> filters;
    bool directory = false;
    bool multiple = false;
};

enum class message_kind { info, warning, error };
enum class message_buttons { ok, ok_cancel, yes_no };

struct message_dialog_request {
    std::string title;
    std::string message;
    message_kind kind = message_kind::info;
    message_buttons buttons = message_buttons::ok;
};

class backend {
public:
    virtual ~backend() = default;

    // On the main thread: creates every window of the configuration whose `create` is true, runs
    // the event loop and returns its exit code. Runtime failures come back as errors.
    virtual result<int> run(shell_application& app) = 0;

    // Runs a task on the main thread.
    virtual void post(std::function<void()> task) = 0;

    virtual void create_window(window_definition definition, std::function<void(result<void>)> done) = 0;
    virtual void save_dialog(save_dialog_request request, std::function<void(std::optional<std::string>)> done) = 0;
    virtual void open_dialog(open_dialog_request request,
                             std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
    // done(true) for OK / Yes, done(false) for Cancel / No / closed.
    virtual void message_dialog(message_dialog_request request, std::function<void(bool)> done) = 0;
    virtual result<void> open_with_default_handler(const std::string& address) = 0;
};

}  // namespace hearth
