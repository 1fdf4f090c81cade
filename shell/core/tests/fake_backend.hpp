// A platform backend for tests: records what the shell asks of it, answers as told.
#pragma once

#include <memory>
#include <vector>

#include "hearth/backend.hpp"

namespace hearth::testing {

// Shared with the test so it can read what happened after the backend is moved into the shell. The
// two answer fields are what the fake hands back.
struct fake_backend_record {
    std::vector<window_definition> created_windows;
    result<void> create_window_answer;
    result<int> run_answer = 0;
    int runs = 0;
};

class fake_backend : public backend {
public:
    explicit fake_backend(std::shared_ptr<fake_backend_record> record) : record_(std::move(record)) {}

    // Counts each run and returns the preset answer.
    result<int> run(shell_application&) override {
        ++record_->runs;
        return record_->run_answer;
    }
    // Runs the task at once on the calling thread, so posted work has finished before post
    // returns.
    void post(std::function<void()> task) override { task(); }
    // Stores the definition before calling done, so it is already recorded when done runs.
    void create_window(window_definition definition, std::function<void(result<void>)> done) override {
        record_->created_windows.push_back(std::move(definition));
        done(record_->create_window_answer);
    }
    // Every file dialog answers as though cancelled, and the message dialog answers true.
    void save_dialog(save_dialog_request, std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }
    void open_dialog(open_dialog_request, std::function<void(std::optional<std::vector<std::string>>)> done) override {
        done(std::nullopt);
    }
    void message_dialog(message_dialog_request, std::function<void(bool)> done) override { done(true); }
    result<void> open_with_default_handler(const std::string&) override { return {}; }

private:
    std::shared_ptr<fake_backend_record> record_;
};

}  // namespace hearth::testing
