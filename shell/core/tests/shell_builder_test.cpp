/*
 * Checks the starting state of a shell_builder and the two calls that change it. new_shell_builder
 * gives an invoke key, no plugins and an empty handler, register_plugin replaces by name, and
 * set_command_handler replaces the whole table.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

// Eight keys of 32 lowercase hex digits, all different, show that each builder gets a key of its
// own rather than a fixed one.
TEST(new_shell_builder, makes_a_fresh_invoke_key_of_32_hex_digits) {
    std::set<std::string> keys;
    for (int i = 0; i < 8; ++i) {
        std::string key = new_shell_builder().invoke_key;
        EXPECT_EQ(key.size(), 32u);
        EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 8u);
}

TEST(new_shell_builder, starts_without_plugins_and_with_a_handler_that_takes_nothing) {
    shell_builder builder = new_shell_builder();
    EXPECT_TRUE(builder.plugins.empty());
    EXPECT_TRUE(builder.handler.empty());
    EXPECT_EQ(builder.handler.find("greet"), nullptr);
}

// A second 'fs' removes the first and is appended, so 'dialog' moves to the front. The commands
// show which 'fs' survived.
TEST(register_plugin, adds_last_and_drops_one_of_the_same_name_first) {
    auto seen = std::make_shared<probe_plugin::record>();
    shell_builder builder = new_shell_builder();
    register_plugin(builder, std::make_unique<probe_plugin>("fs", std::vector<std::string>{"old"}, seen));
    register_plugin(builder, std::make_unique<probe_plugin>("dialog", std::vector<std::string>{}, seen));
    register_plugin(builder, std::make_unique<probe_plugin>("fs", std::vector<std::string>{"new"}, seen));
    ASSERT_EQ(builder.plugins.size(), 2u);
    EXPECT_EQ(builder.plugins[0]->name(), "dialog");
    EXPECT_EQ(builder.plugins[1]->name(), "fs");
    EXPECT_EQ(builder.plugins[1]->commands().find("old"), nullptr);
    EXPECT_NE(builder.plugins[1]->commands().find("new"), nullptr);
}

// The second table replaces the first instead of merging with it, so 'anything' is gone.
TEST(set_command_handler, replaces_the_previous_handler) {
    shell_builder builder = new_shell_builder();
    set_command_handler(builder, command_table{{"anything", {.run = [](const command_call&) {}}}});
    set_command_handler(builder, command_table{{"other", {.run = [](const command_call&) {}}}});
    EXPECT_EQ(builder.handler.find("anything"), nullptr);
    EXPECT_NE(builder.handler.find("other"), nullptr);
}

}  // namespace
}  // namespace hearth
