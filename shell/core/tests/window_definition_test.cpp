/*
 * Tests read_window_definition, which turns a JSON object of window options into a
 * window_definition or a failure with a fixed message. The cases cover the defaults an almost
 * empty object gets and how an address is judged inside the app or absolute. They also cover which
 * spellings of a key are taken, the exact refusal texts for unknown keys, wrong kinds and
 * duplicates, and the inclusive numeric bounds on sizes and positions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "hearth/window_definition.hpp"

namespace hearth {
namespace {

using json = nlohmann::json;

// Only label and url are given, so every other field here shows its default, among them an 800 by
// 600 size and the placeholder title.
TEST(read_window_definition, gives_every_default_for_only_label_and_url) {
    auto read = read_window_definition(json{{"label", "checkout"}, {"url", "https://pay.example.com/s/1"}});
    ASSERT_TRUE(read) << read.failure().message;
    const window_definition& w = read.value();
    EXPECT_EQ(w.label, "checkout");
    // The address starts with a scheme and a colon, so it is marked external and kept as written.
    EXPECT_TRUE(w.url.external);
    EXPECT_EQ(w.url.value, "https://pay.example.com/s/1");
    EXPECT_EQ(w.title, placeholder_window_title);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 600);
    // Each flag is paired with its option name so a failing check prints which key lost its
    // default of true.
    const std::pair<const char*, bool> flags[] = {
        // clang-format off
        {"create", w.create}, {"visible", w.visible}, {"focus", w.focus}, {"focusable", w.focusable},
        {"resizable", w.resizable}, {"maximizable", w.maximizable}, {"minimizable", w.minimizable},
        {"closable", w.closable}, {"decorations", w.decorations}, {"shadow", w.shadow},
        {"dragDropEnabled", w.drag_drop_enabled}, {"allowLinkPreview", w.allow_link_preview},
        // clang-format on
    };
    for (auto [name, value] : flags) EXPECT_TRUE(value) << name;
    // These flags default to false; the names again make a failure point at the key.
    const std::pair<const char*, bool> off[] = {
        // clang-format off
        {"center", w.center}, {"fullscreen", w.fullscreen}, {"transparent", w.transparent},
        {"maximized", w.maximized}, {"alwaysOnTop", w.always_on_top}, {"alwaysOnBottom", w.always_on_bottom},
        {"visibleOnAllWorkspaces", w.visible_on_all_workspaces}, {"contentProtected", w.content_protected},
        {"skipTaskbar", w.skip_taskbar}, {"hiddenTitle", w.hidden_title}, {"acceptFirstMouse", w.accept_first_mouse},
        {"incognito", w.incognito}, {"zoomHotkeysEnabled", w.zoom_hotkeys_enabled},
        {"browserExtensionsEnabled", w.browser_extensions_enabled}, {"useHttpsScheme", w.use_https_scheme},
        {"javascriptDisabled", w.javascript_disabled}, {"disableInputAccessoryView", w.disable_input_accessory_view},
        // clang-format on
    };
    for (auto [name, value] : off) EXPECT_FALSE(value) << name;
    // The optional fields are all unset by default; being one expression, a failure here does not
    // say which one was set.
    EXPECT_FALSE(w.x || w.y || w.min_width || w.max_height || w.user_agent || w.parent || w.devtools);
    EXPECT_EQ(w.scroll_bar_style, "default");
}

// With no label and no url the definition falls back to the label "main" and the in-app page
// index.html.
TEST(read_window_definition, an_empty_object_is_the_main_window_on_index_html) {
    auto read = read_window_definition(json::object());
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().label, "main");
    EXPECT_FALSE(read.value().url.external);
    EXPECT_EQ(read.value().url.value, "index.html");
}

TEST(read_window_definition, tells_an_address_inside_the_app_from_an_absolute_one) {
    const std::pair<const char*, bool> cases[] = {
        // clang-format off
        {"index.html", false}, {"/demo/page.html", false}, {"sub/page.html?x=1:2", false}, {"", false},
        {"https://checkout.stripe.com/c/pay", true}, {"http://127.0.0.1:8080/", true}, {"about:blank", true},
        {"app://localhost/index.html", true}, {"1http://x", false}, {":nothing", false},
        // clang-format on
    };
    for (auto [address, external] : cases) {
        auto read = read_window_definition(json{{"url", address}});
        ASSERT_TRUE(read) << address;
        EXPECT_EQ(read.value().url.external, external) << address;
    }
}

// Every key is taken in camelCase and in hyphenated form; only disable_input_accessory_view is
// also taken with underscores.
TEST(read_window_definition, accepts_the_hyphenated_and_other_forms_of_a_key) {
    struct form_case {
        json options;
        bool (*holds)(const window_definition&);
    };
    // Each case pairs an options object with a check on the result; the lambdas capture nothing,
    // so they convert to the plain function pointer in form_case. The cases also show three
    // things. A fractional height such as 840.5 is kept. preventOverflow is stored as the JSON it
    // was given, either a margin object or true. A null x leaves x unset.
    const form_case cases[] = {
        {{{"alwaysOnTop", true}}, [](const window_definition& w) { return w.always_on_top; }},
        {{{"always-on-top", true}}, [](const window_definition& w) { return w.always_on_top; }},
        {{{"min-width", 320}}, [](const window_definition& w) { return w.min_width == 320.0; }},
        {{{"drag-drop-enabled", false}}, [](const window_definition& w) { return !w.drag_drop_enabled; }},
        {{{"visible-on-all-workspaces", true}}, [](const window_definition& w) { return w.visible_on_all_workspaces; }},
        // clang-format off
        {{{"disableInputAccessoryView", true}}, [](const window_definition& w) { return w.disable_input_accessory_view; }},
        {{{"disable-input-accessory-view", true}}, [](const window_definition& w) { return w.disable_input_accessory_view; }},
        {{{"disable_input_accessory_view", true}}, [](const window_definition& w) { return w.disable_input_accessory_view; }},
        // clang-format on
        {{{"windowClassname", "orvanta"}}, [](const window_definition& w) { return w.window_classname == "orvanta"; }},
        {{{"title-bar-style", "Overlay"}}, [](const window_definition& w) { return w.title_bar_style == "Overlay"; }},
        {{{"width", 520}, {"height", 840.5}},
         [](const window_definition& w) { return w.width == 520 && w.height == 840.5; }},
        {{{"preventOverflow", {{"width", 10}, {"height", 20}}}},
         [](const window_definition& w) { return w.prevent_overflow.has_value(); }},
        {{{"preventOverflow", true}}, [](const window_definition& w) { return w.prevent_overflow == json(true); }},
        {{{"x", nullptr}}, [](const window_definition& w) { return !w.x; }},
        // clang-format off
        {{{"backgroundColor", "#102030"}}, [](const window_definition& w) { return w.background_color == json("#102030"); }},
        {{{"backgroundThrottling", "suspend"}}, [](const window_definition& w) { return w.background_throttling == "suspend"; }},
        {{{"scrollBarStyle", "fluentOverlay"}}, [](const window_definition& w) { return w.scroll_bar_style == "fluentOverlay"; }},
        // clang-format on
        {{{"dataStoreIdentifier", json::array({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255})}},
         [](const window_definition& w) { return w.data_store_identifier && (*w.data_store_identifier)[15] == 255; }},
    };
    // A failure prints the options and the reader's message; a success then has to pass the case's
    // own check.
    for (const auto& c : cases) {
        auto read = read_window_definition(c.options);
        ASSERT_TRUE(read) << c.options.dump() << ": " << read.failure().message;
        EXPECT_TRUE(c.holds(read.value())) << c.options.dump();
    }
}

// Key matching is exact and case-sensitive, so "Label", "alwaysontop" and the underscore forms
// other than disable_input_accessory_view are refused. The message starts by naming the key and
// then lists every accepted spelling in backticks.
TEST(read_window_definition, refuses_an_unknown_key_naming_it_and_the_accepted_keys) {
    for (const char* key :
         {"window-classname", "window_classname", "alwaysontop", "always_on_top", "Label", "colour"}) {
        auto read = read_window_definition(json{{"label", "x"}, {key, true}});
        ASSERT_FALSE(read) << key;
        const std::string& message = read.failure().message;
        EXPECT_TRUE(message.starts_with("unknown key `" + std::string(key) + "`, expected one of ")) << message;
        for (const char* accepted : {"`label`", "`alwaysOnTop`", "`always-on-top`", "`windowClassname`",
                                     "`disable_input_accessory_view`", "`scrollBarStyle`"})
            EXPECT_NE(message.find(accepted), std::string::npos) << accepted;
    }
}

// The messages are compared whole. The duplicate case shows that alwaysOnTop and always-on-top
// count as the same key, reported under its camelCase name. A label of null is refused as not a
// text, and a preventOverflow margin lacking height is refused.
TEST(read_window_definition, refuses_values_of_the_wrong_kind_and_keys_given_twice) {
    const std::pair<json, std::string> cases[] = {
        {{{"width", "800"}}, "invalid value for key `width`: expected a number"},
        {{{"resizable", 1}}, "invalid value for key `resizable`: expected a flag (true or false)"},
        {{{"label", nullptr}}, "invalid value for key `label`: expected a text"},
        {{{"url", 5}}, "invalid value for key `url`: expected a text"},
        {{{"theme", "blue"}}, "invalid value for key `theme`: expected one of \"light\" \"dark\""},
        {{{"preventOverflow", {{"width", 1}}}},
         "invalid value for key `preventOverflow`: expected a flag or a margin {width, height}"},
        {{{"dataStoreIdentifier", json::array({1, 2})}},
         "invalid value for key `dataStoreIdentifier`: expected 16 bytes"},
        {{{"alwaysOnTop", true}, {"always-on-top", false}}, "duplicate key `alwaysOnTop`"},
    };
    for (const auto& [options, expected] : cases) {
        auto read = read_window_definition(options);
        ASSERT_FALSE(read) << options.dump();
        EXPECT_EQ(read.failure().message, expected);
    }
    // Input that is not an object at all fails before any key is looked at.
    EXPECT_EQ(read_window_definition(json::array()).failure().message, "window options must be a JSON object");
}

// Sizes must lie in 0 to 32767 and positions in -32768 to 32767. NaN, both infinities, 32767.5 and
// an unsigned 2^63 all fall outside. The message names the key as it was spelled, e.g.
// `min-width`, not the camelCase form.
TEST(read_window_definition, refuses_a_size_or_position_no_window_could_have) {
    constexpr double huge = 1e300;
    const double not_a_number = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    const std::string size_range = "expected a number from 0 to 32767";
    const std::string position_range = "expected a number from -32768 to 32767";
    const std::pair<json, std::string> cases[] = {
        {{{"width", huge}}, "invalid value for key `width`: " + size_range},
        {{{"height", -1}}, "invalid value for key `height`: " + size_range},
        {{{"width", not_a_number}}, "invalid value for key `width`: " + size_range},
        {{{"height", infinite}}, "invalid value for key `height`: " + size_range},
        {{{"width", 32767.5}}, "invalid value for key `width`: " + size_range},
        {{{"width", std::uint64_t{1} << 63}}, "invalid value for key `width`: " + size_range},
        {{{"min-width", -0.5}}, "invalid value for key `min-width`: " + size_range},
        {{{"minHeight", huge}}, "invalid value for key `minHeight`: " + size_range},
        {{{"maxWidth", -infinite}}, "invalid value for key `maxWidth`: " + size_range},
        {{{"maxHeight", 40000}}, "invalid value for key `maxHeight`: " + size_range},
        {{{"x", -1e12}}, "invalid value for key `x`: " + position_range},
        {{{"y", 32768}}, "invalid value for key `y`: " + position_range},
        {{{"x", not_a_number}}, "invalid value for key `x`: " + position_range},
    };
    for (const auto& [options, expected] : cases) {
        auto read = read_window_definition(options);
        ASSERT_FALSE(read) << options.dump();
        EXPECT_EQ(read.failure().message, expected);
    }
}

// Both ends of each range are taken, a fractional minWidth of 0.5 is kept, and a null min-height
// leaves the field unset rather than failing.
TEST(read_window_definition, takes_sizes_and_positions_up_to_the_bounds) {
    // clang-format off
    auto read = read_window_definition(json{{"width", 0},         {"height", 32767},     {"x", -32768},
                                            {"y", 32767},         {"minWidth", 0.5},     {"maxHeight", 32767},
                                            {"min-height", nullptr}, {"max-width", 1200}});
    // clang-format on
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value().width, 0);
    EXPECT_EQ(read.value().height, 32767);
    EXPECT_EQ(read.value().x, -32768);
    EXPECT_EQ(read.value().y, 32767);
    EXPECT_EQ(read.value().min_width, 0.5);
    EXPECT_FALSE(read.value().min_height.has_value());
    EXPECT_EQ(read.value().max_width, 1200);
}

}  // namespace
}  // namespace hearth
