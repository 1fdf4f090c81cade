/*
 * A shell_plugin named "dialog" that registers five commands, reads each call's arguments with the
 * dialog_requests readers, and hands the request to the host platform's dialog calls. Save, open
 * and the two question commands are answered from the platform's callback once the dialog closes;
 * message is answered at once. Picked paths are added to the fs extension's run-time scope before
 * the answer goes back. host_ is set only in initialize, so that must run before any command.
 */
#include "hearth/dialog_plugin.hpp"

#include <functional>

#include "dialog_page_script.hpp"
#include "dialog_requests.hpp"
#include "hearth/app_context.hpp"
#include "hearth/fs_plugin.hpp"

namespace hearth {
namespace {

class dialog_plugin final : public shell_plugin {
public:
    std::string_view name() const override { return "dialog"; }
    std::string page_script() const override { return std::string(dialog_page_script); }

    result<void> initialize(plugin_host& host, const nlohmann::json&) override {
        host_ = &host;
        return {};
    }

    // Each entry binds a member function to this through a lambda; commands_ lives inside the same
    // object, so the entries never outlast it.
    dialog_plugin() {
        using command = void (dialog_plugin::*)(command_call);
        for (auto [name, run] : {std::pair<const char*, command>{"save", &dialog_plugin::save},
                                 {"open", &dialog_plugin::open},
                                 {"message", &dialog_plugin::message},
                                 {"ask", &dialog_plugin::ask},
                                 {"confirm", &dialog_plugin::confirm}})
            commands_.add(name, {.run = [this, run](command_call call) { (this->*run)(std::move(call)); }});
    }

    // The table keys are the bare names; the "plugin:dialog|" prefix the page sends is not part of
    // them.
    const command_table& commands() const override { return commands_; }

private:
    // What the user picks is admitted to the fs extension's run-time scope before the answer.
    fs_runtime_scope* picked_scope() const { return dynamic_cast<fs_runtime_scope*>(host_->find_plugin("fs")); }

    // Used as the box title when the page gives none.
    std::string default_title() const { return host_->context().config.product_name; }

    void save(command_call call) {
        auto request = read_save_request(call);
        if (!request) return answer_error(call, request.failure().message);
        // The call moves into shared ownership so the callback can still answer it after save has
        // returned.
        auto pending = std::make_shared<command_call>(std::move(call));
        host_->platform().save_dialog(std::move(request).value(), [this, pending](std::optional<std::string> path) {
            // A cancelled save answers null and admits nothing to the scope.
            if (!path) return answer_ok(*pending, nullptr);
            if (auto* scope = picked_scope()) scope->allow_file(*path);
            answer_ok(*pending, *path);
        });
    }

    void open(command_call call) {
        auto request = read_open_request(call);
        if (!request) return answer_error(call, request.failure().message);
        auto pending = std::make_shared<command_call>(std::move(call));
        // The flags are copied out first because the dialog part of the request is moved into the
        // platform call.
        const bool directory = request.value().dialog.directory, multiple = request.value().dialog.multiple,
                   recursive = request.value().recursive;
        host_->platform().open_dialog(
            std::move(request).value().dialog,
            [this, pending, directory, multiple, recursive](std::optional<std::vector<std::string>> paths) {
                // A cancelled dialog or an empty selection answers null.
                if (!paths || paths->empty()) return answer_ok(*pending, nullptr);
                // dynamic_cast yields null when the fs plugin found is not an fs_runtime_scope;
                // the paths are then answered without being admitted.
                if (auto* scope = picked_scope()) {
                    for (const auto& path : *paths) {
                        if (directory) scope->allow_directory(path, recursive);
                        else scope->allow_file(path);
                    }
                }
                // A multiple picker answers an array of paths; otherwise it answers only the first
                // path.
                if (multiple) answer_ok(*pending, *paths);
                else answer_ok(*pending, paths->front());
            });
    }

    // Answered at once: nobody waits for the box.
    void message(command_call call) {
        auto request = read_message_request(call, "message", message_buttons::ok, default_title());
        if (!request) return answer_error(call, request.failure().message);
        // The answer goes out before the box is shown, so the page's alert does not wait for the
        // user.
        answer_ok(call, nullptr);
        host_->platform().message_dialog(std::move(request).value(), [](bool) {});
    }

    // ask shows Yes and No, confirm shows OK and Cancel; both answer true or false through
    // question.
    void ask(command_call call) { question(std::move(call), "ask", message_buttons::yes_no); }
    void confirm(command_call call) { question(std::move(call), "confirm", message_buttons::ok_cancel); }

    // Answered with true or false when the box closes.
    void question(command_call call, std::string_view command, message_buttons buttons) {
        auto request = read_message_request(call, command, buttons, default_title());
        if (!request) return answer_error(call, request.failure().message);
        auto pending = std::make_shared<command_call>(std::move(call));
        host_->platform().message_dialog(std::move(request).value(),
                                         [pending](bool accepted) { answer_ok(*pending, accepted); });
    }

    command_table commands_;
    plugin_host* host_ = nullptr;
};

}  // namespace

std::unique_ptr<shell_plugin> make_dialog_plugin() { return std::make_unique<dialog_plugin>(); }

}  // namespace hearth
