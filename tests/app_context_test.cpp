/*
 * Checks build_app_context against the program's fixed identity, main window, package info and
 * default icon. It also checks build_app_context_with against constant texts that fail to parse.
 * Each test builds its own context from empty arguments and unwraps it with value(). A failure
 * must be a one-line message that starts with a prefix naming the broken text.
 */
#include <gtest/gtest.h>

#include "default_window_icon.hpp"
#include "orvanta/app_context_builder.hpp"

namespace orvanta {
namespace {

TEST(build_app_context, sets_the_identity_and_the_configuration_values) {
    hearth::app_context context = build_app_context({}).value();
    const hearth::app_config& config = context.config;
    EXPECT_EQ(config.product_name, "Orvanta");
    EXPECT_EQ(config.app_version, "0.1.0");
    EXPECT_EQ(config.app_identifier, "com.orvanta.app");
    EXPECT_FALSE(config.content_security_policy.has_value());
    EXPECT_FALSE(config.expose_page_api);
    EXPECT_TRUE(config.plugin_settings.empty());
    // Only the scheme and host are fixed, so any port passes.
    EXPECT_TRUE(config.dev_server_url.starts_with("http://localhost:"));
    EXPECT_EQ(config.frontend_dir, "../dist");
    EXPECT_EQ(config.bundle_icons,
              (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                        "icons/icon.icns", "icons/icon.ico"}));
    EXPECT_NE(context.assets, nullptr);
    EXPECT_NE(context.access, nullptr);
}

TEST(build_app_context, has_one_main_window_of_800_by_600_on_index_html) {
    hearth::app_context context = build_app_context({}).value();
    ASSERT_EQ(context.config.window_definitions.size(), 1u);
    const hearth::window_definition& main = context.config.window_definitions[0];
    EXPECT_EQ(main.label, "main");
    EXPECT_EQ(main.title, "Orvanta");
    EXPECT_EQ(main.width, 800);
    EXPECT_EQ(main.height, 600);
    EXPECT_FALSE(main.url.external);
    EXPECT_EQ(main.url.value, "index.html");
    // The flags that must be on are checked together and those that must be off are checked
    // together, so a failure does not say which flag is wrong.
    EXPECT_TRUE(main.create && main.visible && main.focus && main.resizable && main.decorations);
    EXPECT_FALSE(main.center || main.x || main.y || main.use_https_scheme);
}

TEST(build_app_context, parses_the_version_and_fills_the_package_info) {
    hearth::app_context context = build_app_context({}).value();
    const hearth::package_info& package = context.package;
    EXPECT_EQ(package.display_name, "Orvanta");
    EXPECT_EQ(package.version.major, 0u);
    EXPECT_EQ(package.version.minor, 1u);
    EXPECT_EQ(package.version.patch, 0u);
    EXPECT_TRUE(package.version.pre_release.empty());
    EXPECT_TRUE(package.version.build_metadata.empty());
    EXPECT_EQ(package.authors, "you");
    EXPECT_FALSE(package.description.empty());
    EXPECT_EQ(package.package_name, "orvanta-app");
}

TEST(build_app_context, refers_to_the_stored_16_by_16_rgba_icon) {
    hearth::app_context context = build_app_context({}).value();
    const hearth::window_icon& icon = context.default_window_icon;
    EXPECT_EQ(icon.width, 16u);
    EXPECT_EQ(icon.height, 16u);
    EXPECT_EQ(icon.rgba.size(), 1024u);
    // 1024 bytes = 16 × 16 pixels × 4 RGBA bytes. Equal data pointers show the context refers to
    // the stored bytes rather than a copy.
    EXPECT_EQ(icon.rgba.data(), default_window_icon_rgba().data());
}

struct broken_constant_case {
    parsed_constants texts;
    std::string message_start;
};

TEST(build_app_context, a_text_that_fails_to_parse_gives_an_error_naming_it) {
    // Two malformed addresses (no scheme, and an unclosed IPv6 bracket) and two bad versions (only
    // two parts, and a pre-release identifier "01" with a leading zero).
    const broken_constant_case cases[] = {
        {{"://no-scheme", "0.1.0"}, "invalid development server address: "},
        {{"http://[::1", "0.1.0"}, "invalid development server address: "},
        {{"http://localhost:5173", "0.1"}, "invalid version: expected MAJOR.MINOR.PATCH"},
        {{"http://localhost:5173", "0.1.0-01"},
         "invalid version: invalid leading zero in pre-release version identifier"},
    };
    for (const auto& c : cases) {
        auto built = build_app_context_with(c.texts, {});
        ASSERT_FALSE(built) << c.texts.dev_server_url << " " << c.texts.version_text;
        EXPECT_TRUE(built.failure().message.starts_with(c.message_start)) << built.failure().message;
        EXPECT_EQ(built.failure().message.find('\n'), std::string::npos) << built.failure().message;
    }
}

}  // namespace
}  // namespace orvanta
