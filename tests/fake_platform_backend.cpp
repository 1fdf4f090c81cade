// The platform backend of the program's tests: what its event loop does is chosen by its mode.
#include "fake_platform_backend.hpp"

#include <iostream>

#include "hearth/shell.hpp"
#include "hearth/testing/fake_backend.hpp"

namespace orvanta::testing {

// none gives nullptr, so building the shell fails. Every other mode fills one fresh record for the
// fake backend, and loop_ends_normally leaves that record untouched.
std::unique_ptr<hearth::backend> make_fake_platform(fake_platform mode,
                                                    const std::shared_ptr<const std::string>& save_pick) {
    if (mode == fake_platform::none) return nullptr;
    auto record = std::make_shared<hearth::testing::fake_backend_record>();
    if (mode == fake_platform::names_the_plugins)
        record->on_run = [](hearth::shell_application& app) {
            for (std::string_view name : app.plugin_names()) std::cerr << name << ' ';
            std::cerr << std::endl;
        };
    if (mode == fake_platform::runtime_missing)
        record->run_answer =
            hearth::error{"runtime error: Could not find the webview runtime, make sure it is installed"};
    if (save_pick)
        record->save_answer = [save_pick](const hearth::save_dialog_request&) -> std::optional<std::string> {
            return *save_pick;
        };
    return std::make_unique<hearth::testing::fake_backend>(std::move(record));
}

}  // namespace orvanta::testing
