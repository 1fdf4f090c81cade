// The platform backend of every test: records what the shell asks of it and answers as its record
// says. Without an answer of its own a dialog is closed by the user.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hearth/backend.hpp"

namespace hearth::testing {

// A test and its fake_backend share this through a shared_ptr, so the test sets answers before the
// run and reads what was recorded after it. run_answer starts at 0.
struct fake_backend_record {
    std::vector<window_definition> created_windows;
    result<void> create_window_answer;
    result<int> run_answer = 0;
    int runs = 0;
    std::function<void(shell_application&)> on_run;  // before run answers
    std::function<std::optional<std::string>(const save_dialog_request&)> save_answer;
    std::function<std::optional<std::vector<std::string>>(const open_dialog_request&)> open_answer;
};

class fake_backend final : public backend {
public:
    explicit fake_backend(std::shared_ptr<fake_backend_record> record) : record_(std::move(record)) {}

    // Counts the call, lets on_run act on the application, then returns run_answer.
    result<int> run(shell_application& app) override {
        ++record_->runs;
        if (record_->on_run) record_->on_run(app);
        return record_->run_answer;
    }
    // Runs each task at once on the caller's thread, so posted work is done before post returns.
    void post(std::function<void()> task) override { task(); }
    // The definition is recorded before done runs, so done already finds it in created_windows.
    void create_window(window_definition definition, std::function<void(result<void>)> done) override {
        record_->created_windows.push_back(std::move(definition));
        done(record_->create_window_answer);
    }
    void save_dialog(save_dialog_request request, std::function<void(std::optional<std::string>)> done) override {
        // Without save_answer, done gets nullopt, the answer for a closed dialog; open_dialog
        // below works the same way.
        done(record_->save_answer ? record_->save_answer(request) : std::nullopt);
    }
    void open_dialog(open_dialog_request request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override {
        done(record_->open_answer ? record_->open_answer(request) : std::nullopt);
    }
    // Message dialogs always answer true.
    void message_dialog(message_dialog_request, std::function<void(bool)> done) override { done(true); }
    result<void> open_with_default_handler(const std::string&) override { return {}; }

private:
    std::shared_ptr<fake_backend_record> record_;
};

}  // namespace hearth::testing
