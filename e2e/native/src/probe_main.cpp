// A small program on the backend alone: a three-file page, an echo command and the test
// commands. For working on the backend without the whole program.
#include <cstring>
#include <memory>

#include "hearth/gtk_backend.hpp"
#include "hearth/shell.hpp"
#include "orvanta/test_commands.hpp"

namespace {

using hearth::bytes;

// The page links its script and stylesheet by absolute paths that match the keys probe_assets
// serves.
constexpr std::string_view page = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>probe</title>
<link rel="stylesheet" href="/assets/probe.css"><script type="module" src="/assets/probe.js"></script>
</head><body><p id="state">loading</p></body></html>)";
constexpr std::string_view script = R"(document.getElementById("state").textContent = "ready";)";
constexpr std::string_view style = R"(body { background: #fff; })";

// Serves three fixed texts by exact key with a linear search; it lists no assets and gives no CSP
// hashes for any page.
class probe_assets final : public hearth::asset_provider {
public:
    std::optional<bytes> get_asset(std::string_view key) const override {
        for (const auto& [path, text] : files)
            if (key == path) return bytes(text.begin(), text.end());
        return std::nullopt;
    }
    std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> list_assets() const override { return {}; }
    std::vector<hearth::csp_hash> asset_csp_hashes(std::string_view) const override { return {}; }

private:
    static constexpr std::pair<std::string_view, std::string_view> files[] = {
        {"/index.html", page}, {"/assets/probe.js", script}, {"/assets/probe.css", style}};
};

hearth::command_table probe_commands() {
    hearth::command_table commands;
    orvanta::add_test_commands(commands);
    // echo answers JSON arguments with themselves, and a byte body with its length.
    commands.add("echo", {.run = [](hearth::command_call call) {
                     if (const auto* arguments = std::get_if<hearth::json>(&call.arguments))
                         hearth::answer_ok(call, *arguments);
                     else hearth::answer_ok(call, std::get<bytes>(call.arguments).size());
                 }});
    return commands;
}

}  // namespace

// A minimal context: a default window definition with only a title, a three-file asset provider
// and an empty access list; nothing is parsed, unlike in build_app_context.
int main() {
    auto builder = hearth::new_shell_builder();
    // This is the same web-view module name the test variant uses.
    builder.platform = hearth::gtk::make_gtk_backend({.module_file = "libhearth_webkit_e2e.so"});
    hearth::set_command_handler(builder, probe_commands());
    hearth::app_context context;
    context.config.product_name = "probe";
    context.config.app_version = "0.1.0";
    context.config.app_identifier = "com.orvanta.probe";
    hearth::window_definition main_window;
    main_window.title = "probe";
    context.config.window_definitions.push_back(main_window);
    context.assets = std::make_unique<probe_assets>();
    context.access = std::make_shared<hearth::access_list>();
    auto shell = hearth::build_shell(std::move(builder), std::move(context));
    if (!shell) {
        std::fprintf(stderr, "%s\n", shell.failure().message.c_str());
        // Exit code 101 when the shell cannot be built, after printing the reason.
        return 101;
    }
    // If run_shell returns, falling off the end of main returns 0.
    hearth::run_shell(std::move(shell.value()));
}
