// A built shell over a fake backend, small plugins and an access list made from a table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "call_fixture.hpp"
#include "hearth/permission_manifest.hpp"
#include "hearth/shell.hpp"
#include "hearth/testing/fake_backend.hpp"

namespace hearth::testing {

// Offers the commands it is given; each answers its arguments back. Records what it saw.
class probe_plugin : public shell_plugin {
public:
    // Held through a shared_ptr so the test can still read it after the shell owns the plugin.
    // Each vector grows in call order.
    struct record {
        std::vector<std::string> initialized_with;  // settings as JSON text
        std::vector<std::string> handled;           // commands taken
        // The grant count of each call, in the same order as handled.
        std::vector<std::size_t> grant_counts;
    };

    // init_answer is returned from initialize unchanged, so a test decides whether the plugin
    // starts.
    probe_plugin(std::string name, const std::vector<std::string>& offered, std::shared_ptr<record> seen,
                 result<void> init_answer = {})
        : name_(std::move(name)), seen_(std::move(seen)), init_answer_(std::move(init_answer)) {
        // Each command captures this, so the plugin must stay at one address while its table is
        // used. The command name is captured by value.
        for (const auto& command : offered)
            commands_.add(command, {.run = [this, command](command_call call) { run(command, std::move(call)); }});
    }

    std::string_view name() const override { return name_; }
    result<void> initialize(plugin_host&, const json& settings) override {
        // Settings are recorded as dumped JSON text, so tests compare strings.
        seen_->initialized_with.push_back(settings.dump());
        return init_answer_;
    }
    std::string page_script() const override { return "/* " + name_ + " */"; }
    const command_table& commands() const override { return commands_; }

private:
    void run(const std::string& command, command_call call) {
        seen_->handled.emplace_back(command);
        seen_->grant_counts.push_back(call.grants.size());
        // A command named 'throws' is recorded in handled and grant_counts before it raises.
        if (command == "throws") throw std::runtime_error("probe failed");
        // JSON arguments are answered back unchanged, and any other argument form gets the JSON
        // string 'bytes'.
        answer_ok(call, std::holds_alternative<json>(call.arguments) ? std::get<json>(call.arguments) : json("bytes"));
    }

    std::string name_;
    command_table commands_;
    std::shared_ptr<record> seen_;
    result<void> init_answer_;
};

// Entries for the "main" window of the app origin, `count` of them per key.
inline std::shared_ptr<const access_list> access_list_from(const std::map<std::string, std::size_t>& keys) {
    // std::less<> lets the maps be searched by string_view without building a string.
    std::map<std::string, std::vector<allowed_command>, std::less<>> allow;
    for (const auto& [key, count] : keys)
        for (std::size_t i = 0; i < count; ++i) {
            allowed_command entry;
            entry.window_patterns.push_back(glob_pattern::compile("main").value());
            allow[key].push_back(entry);
        }
    // Only the allow map is filled; the manifest set and the other maps are empty.
    return std::make_shared<access_list>(std::make_shared<manifest_set>(), std::move(allow),
                                         std::map<std::string, std::vector<allowed_command>, std::less<>>{},
                                         std::map<std::uint64_t, scope>{}, std::map<std::string, scope, std::less<>>{},
                                         false);
}

// Fills in one window definition and the given access list, which may be null, as run_shell_test
// passes.
inline app_context context_with(std::shared_ptr<const access_list> access) {
    app_context context;
    context.config.product_name = "Probe";
    context.config.app_version = "1.2.3";
    context.config.app_identifier = "org.example.probe";
    window_definition main_window;
    main_window.title = "Probe window";
    context.config.window_definitions.push_back(main_window);
    context.access = std::move(access);
    return context;
}

// The fake backend becomes the platform, and the test keeps the same record to set answers and
// read results.
inline shell_builder builder_with_fake(std::shared_ptr<fake_backend_record> record) {
    shell_builder builder = new_shell_builder();
    builder.platform = std::make_unique<fake_backend>(std::move(record));
    return builder;
}

}  // namespace hearth::testing
