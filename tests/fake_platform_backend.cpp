// The platform backend of the program's tests: what its event loop does is chosen by its mode.
#include "fake_platform_backend.hpp"

#include <iostream>

#include "hearth/shell.hpp"

namespace orvanta::testing {

namespace {

class scripted_backend : public hearth::backend {
public:
    scripted_backend(fake_platform mode, std::shared_ptr<const std::string> save_pick)
        : mode_(mode), save_pick_(std::move(save_pick)) {}

    hearth::result<int> run(hearth::shell_application& app) override {
        if (mode_ == fake_platform::names_the_plugins) {
            for (std::string_view name : app.plugin_names()) std::cerr << name << ' ';
            std::cerr << std::endl;
        }
        if (mode_ == fake_platform::runtime_missing)
            return hearth::error{"runtime error: Could not find the webview runtime, make sure it is installed"};
        return 0;
    }
    void post(std::function<void()> task) override { task(); }
    void create_window(hearth::window_definition, std::function<void(hearth::result<void>)> done) override { done({}); }
    void save_dialog(hearth::save_dialog_request, std::function<void(std::optional<std::string>)> done) override {
        done(save_pick_ ? std::optional<std::string>(*save_pick_) : std::nullopt);
    }
    void open_dialog(hearth::open_dialog_request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override {
        done(std::nullopt);
    }
    void message_dialog(hearth::message_dialog_request, std::function<void(bool)> done) override { done(true); }
    hearth::result<void> open_with_default_handler(const std::string&) override { return {}; }

private:
    fake_platform mode_;
    std::shared_ptr<const std::string> save_pick_;
};

}  // namespace

std::unique_ptr<hearth::backend> make_fake_platform(fake_platform mode, std::shared_ptr<const std::string> save_pick) {
    if (mode == fake_platform::none) return nullptr;
    return std::make_unique<scripted_backend>(mode, std::move(save_pick));
}

}  // namespace orvanta::testing
