/*
 * Assembles a running shell from a builder: build_shell moves the backend, command table, invoke
 * key and plugins into the shared state, starts the task runtime and then initializes each plugin
 * with its own settings. The other members are thin accessors over that state.
 */
#include <set>

#include "builtin_plugins.hpp"
#include "shell_state.hpp"
#include "shell_texts.hpp"

namespace hearth {

namespace {

const nlohmann::json& settings_for(const app_config& config, std::string_view plugin) {
    // A static null value, so a plugin without settings still gets a reference that outlives the
    // call.
    static const nlohmann::json none;
    auto found = config.plugin_settings.find(std::string(plugin));
    return found == config.plugin_settings.end() ? none : found->second;
}

result<void> check_names_unique(const std::vector<std::unique_ptr<shell_plugin>>& plugins) {
    std::set<std::string_view> seen;
    for (const auto& plugin : plugins)
        if (!seen.insert(plugin->name()).second) return error{texts::duplicate_plugin(plugin->name())};
    return {};
}

}  // namespace

shell_application::shell_application() : state_(std::make_unique<state>()) {}
shell_application::~shell_application() = default;

result<std::unique_ptr<shell_application>> build_shell(shell_builder builder, app_context context) {
    auto platform = std::move(builder.platform);
    if (!platform) return error{std::string(texts::no_platform_backend)};

    auto plugins = std::move(builder.plugins);
    // Built-ins go after the registered plugins, so a registered plugin reusing a built-in's name
    // fails the uniqueness check instead of replacing it.
    for (auto& builtin : make_builtin_plugins()) plugins.push_back(std::move(builtin));
    if (auto unique = check_names_unique(plugins); !unique) return unique.failure();

    std::unique_ptr<shell_application> app(new shell_application());
    shell_application::state& s = *app->state_;
    s.invoke_key = std::move(builder.invoke_key);
    s.handler = std::move(builder.handler);
    s.context = std::move(context);
    s.platform = std::move(platform);
    s.plugins = std::move(plugins);
    // The state is complete before the loop below, so a plugin's initialize, which receives the
    // app, already finds the runtime and every other member set.
    s.runtime = std::make_unique<task_runtime>(task_runtime::default_worker_count());

    for (auto& plugin : s.plugins) {
        auto ready = plugin->initialize(*app, settings_for(s.context.config, plugin->name()));
        // The first failure stops the loop, and the partly built app is destroyed when its
        // unique_ptr goes out of scope.
        if (!ready) return error{texts::plugin_init_failed(plugin->name(), ready.failure().message)};
    }
    return app;
}

asset_response shell_application::serve_page_file(std::string_view request_path) const {
    return serve_asset(*state_->context.assets, request_path, state_->context.config);
}

const std::string& shell_application::invoke_key() const { return state_->invoke_key; }

std::vector<std::string> shell_application::plugin_page_scripts() const {
    std::vector<std::string> scripts;
    for (const auto& plugin : state_->plugins)
        if (auto script = plugin->page_script(); !script.empty()) scripts.push_back(std::move(script));
    return scripts;
}

const app_context& shell_application::context() const { return state_->context; }
backend& shell_application::platform() { return *state_->platform; }

shell_plugin* shell_application::find_plugin(std::string_view name) {
    for (auto& plugin : state_->plugins)
        if (plugin->name() == name) return plugin.get();
    return nullptr;
}

void shell_application::spawn(std::function<void()> task) { state_->runtime->spawn(std::move(task)); }

}  // namespace hearth
