/*
 * Tests build_shell, which turns a shell_builder and an app_context into a running
 * shell_application. Registered plugins keep their registration order and come before the nine
 * built-ins. Each plugin is initialised with its entry from plugin_settings. The first
 * initialisation error ends the build, and a name used twice fails it. Plugins get a runtime that
 * runs spawned tasks on another thread, and a builder with no platform backend cannot build. The
 * helpers from shell_fixture.hpp supply a fake backend, probe plugins and a context.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

// The built-ins in the order they must follow the registered plugins.
const std::vector<std::string_view> builtin_order = {"path",      "event", "window", "webview",     "app",
                                                     "resources", "image", "menu",   "data-channel"};

TEST(build_shell, puts_the_registered_plugins_first_then_the_builtins_in_order) {
    auto seen = std::make_shared<probe_plugin::record>();
    shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
    for (const char* name : {"fs", "dialog", "opener"})
        register_plugin(builder, std::make_unique<probe_plugin>(name, std::vector<std::string>{}, seen));
    auto app = build_shell(std::move(builder), context_with(nullptr));
    ASSERT_TRUE(app) << app.failure().message;

    std::vector<std::string_view> expected = {"fs", "dialog", "opener"};
    expected.insert(expected.end(), builtin_order.begin(), builtin_order.end());
    EXPECT_EQ(app.value()->plugin_names(), expected);
    // Only the three probes appear here, so the built-ins add nothing to plugin_page_scripts.
    EXPECT_EQ(app.value()->plugin_page_scripts(),
              (std::vector<std::string>{"/* fs */", "/* dialog */", "/* opener */"}));
}

TEST(build_shell, initialises_each_plugin_with_its_settings_entry) {
    auto seen = std::make_shared<probe_plugin::record>();
    shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
    register_plugin(builder, std::make_unique<probe_plugin>("fs", std::vector<std::string>{}, seen));
    register_plugin(builder, std::make_unique<probe_plugin>("dialog", std::vector<std::string>{}, seen));
    app_context context = context_with(nullptr);
    context.config.plugin_settings["dialog"] = json{{"mode", "quiet"}};
    ASSERT_TRUE(build_shell(std::move(builder), std::move(context)));
    // Initialisation follows registration order. fs has no settings entry, so it gets JSON null;
    // dialog gets its object, written out compactly.
    EXPECT_EQ(seen->initialized_with, (std::vector<std::string>{"null", R"({"mode":"quiet"})"}));
}

TEST(build_shell, returns_the_first_initialisation_error_and_stops_there) {
    auto seen = std::make_shared<probe_plugin::record>();
    shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
    register_plugin(builder,
                    std::make_unique<probe_plugin>("fs", std::vector<std::string>{}, seen, error{"disk gone"}));
    register_plugin(builder,
                    std::make_unique<probe_plugin>("dialog", std::vector<std::string>{}, seen, error{"later"}));
    auto app = build_shell(std::move(builder), context_with(nullptr));
    ASSERT_FALSE(app);
    EXPECT_EQ(app.failure().message, "plugin fs failed to initialize: disk gone");
    // One entry shows that dialog was never initialised once fs had failed, so its own error never
    // surfaces.
    EXPECT_EQ(seen->initialized_with.size(), 1u);
}

TEST(build_shell, refuses_a_registered_plugin_that_takes_a_builtin_name) {
    auto seen = std::make_shared<probe_plugin::record>();
    shell_builder builder = builder_with_fake(std::make_shared<fake_backend_record>());
    register_plugin(builder, std::make_unique<probe_plugin>("window", std::vector<std::string>{}, seen));
    auto app = build_shell(std::move(builder), context_with(nullptr));
    ASSERT_FALSE(app);
    // A registered plugin named like a built-in is reported as a duplicate rather than replacing
    // the built-in.
    EXPECT_EQ(app.failure().message, "plugin window is registered twice");
}

TEST(build_shell, gives_plugins_a_runtime_that_runs_tasks_off_the_calling_thread) {
    auto app = build_shell(builder_with_fake(std::make_shared<fake_backend_record>()), context_with(nullptr));
    ASSERT_TRUE(app);
    // Waiting on the latch ensures the task has written ran_on before the comparison reads it.
    std::latch done(1);
    std::thread::id ran_on;
    app.value()->spawn([&] {
        ran_on = std::this_thread::get_id();
        done.count_down();
    });
    done.wait();
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(build_shell, fails_without_a_platform_backend) {
    // new_shell_builder alone carries no fake backend, unlike builder_with_fake.
    auto app = build_shell(new_shell_builder(), context_with(nullptr));
    ASSERT_FALSE(app);
    EXPECT_EQ(app.failure().message, "no platform backend is available");
}

}  // namespace
}  // namespace hearth
