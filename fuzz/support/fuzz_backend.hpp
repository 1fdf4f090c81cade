// A platform for the fuzz targets: no windows, no event loop; every dialog answers at once with a
// place inside the scratch folder, and nothing is ever opened.
#pragma once

#include <memory>
#include <string>

#include "hearth/backend.hpp"

namespace orvanta::fuzz {

class fuzz_backend final : public hearth::backend {
public:
    explicit fuzz_backend(std::string picked_folder) : picked_folder_(std::move(picked_folder)) {}

    hearth::result<int> run(hearth::shell_application&) override { return 0; }
    void post(std::function<void()> task) override { task(); }
    void create_window(hearth::window_definition, std::function<void(hearth::result<void>)> done) override { done({}); }
    void save_dialog(hearth::save_dialog_request request,
                     std::function<void(std::optional<std::string>)> done) override;
    void open_dialog(hearth::open_dialog_request request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override;
    void message_dialog(hearth::message_dialog_request, std::function<void(bool)> done) override { done(true); }
    hearth::result<void> open_with_default_handler(const std::string&) override { return {}; }

private:
    std::string picked_folder_;
};

}  // namespace orvanta::fuzz
