/*
 * Builds the app_context from the program's identity constants, the embedded page files, the
 * resolved access list and the window icon. Two texts are parsed along the way, the development
 * server address and the version, and each failure comes back as an error prefixed with what the
 * text was. The steps run in order, and the context is only assembled after every step has
 * succeeded.
 */
#include "orvanta/app_context_builder.hpp"

#include <glib.h>

#include <memory>

#include "default_window_icon.hpp"
#include "orvanta/access.hpp"
#include "program_identity.hpp"

namespace orvanta {

namespace {

// A value that failed to parse, its error led by what the text was.
template <class T>
hearth::result<T> described(hearth::result<T> parsed, std::string_view what) {
    // Example: a version that does not parse becomes "invalid version: " followed by the parser's
    // own message.
    if (!parsed) return hearth::error{std::string(what) + ": " + parsed.failure().message};
    return parsed;
}

hearth::result<std::string> parse_address(std::string_view text) {
    GError* failure = nullptr;
    // The string copy gives GLib a zero-terminated text; only whether the parse succeeds matters,
    // because the original text is returned, not the parsed URI.
    GUri* uri = g_uri_parse(std::string(text).c_str(), G_URI_FLAGS_NONE, &failure);
    if (!uri) {
        // The fallback message covers a null error.
        std::string message = failure ? failure->message : "invalid address";
        g_clear_error(&failure);
        return hearth::error{message};
    }
    // The parsed URI is released at once, since it served only to validate the text.
    g_uri_unref(uri);
    return std::string(text);
}

hearth::window_definition main_window() {
    hearth::window_definition window;  // every key at its default, then the program's own values
    window.label = identity::main_window_label;
    // The window loads a page inside the program, not an external address.
    window.url = hearth::window_url{.external = false, .value = std::string(identity::main_window_page)};
    window.title = identity::product_name;
    return window;
}

hearth::result<hearth::app_config> make_app_config(const parsed_constants& texts) {
    auto dev_server_url = described(parse_address(texts.dev_server_url), "invalid development server address");
    if (!dev_server_url) return dev_server_url.failure();
    hearth::app_config config;
    config.product_name = identity::product_name;
    config.app_version = identity::app_version;
    config.app_identifier = identity::app_identifier;
    config.window_definitions = {main_window()};
    config.content_security_policy = std::nullopt;
    config.expose_page_api = false;
    config.dev_server_url = std::move(dev_server_url).value();
    config.frontend_dir = identity::frontend_dir;
    config.bundle_icons.assign(identity::bundle_icons.begin(), identity::bundle_icons.end());
    config.plugin_settings = {};
    return config;
}

hearth::result<hearth::package_info> make_package_info(const parsed_constants& texts) {
    auto version = described(hearth::parse_semantic_version(texts.version_text), "invalid version");
    if (!version) return version.failure();
    return hearth::package_info{
        .display_name = std::string(identity::product_name),
        .version = std::move(version).value(),
        .authors = std::string(identity::authors),
        .description = std::string(identity::description),
        .package_name = std::string(identity::package_name),
    };
}

}  // namespace

parsed_constants program_parsed_constants() {
    return {.dev_server_url = identity::dev_server_url, .version_text = identity::app_version};
}

hearth::result<hearth::app_context> build_app_context_with(const parsed_constants& texts,
                                                           hearth::embedded_assets assets) {
    auto config = make_app_config(texts);
    if (!config) return config.failure();
    // The provider is made before the package info and the access list, so if either of those
    // fails it is destroyed along with the moved-in assets.
    auto assets_on_heap = std::make_unique<hearth::embedded_asset_provider>(std::move(assets));
    auto package = make_package_info(texts);
    if (!package) return package.failure();
    auto access = resolve_access_list();
    if (!access) return access.failure();

    hearth::app_context context;
    context.config = std::move(config).value();
    context.assets = std::move(assets_on_heap);
    context.package = std::move(package).value();
    context.access = std::move(access).value();
    // The icon span points at the generated constant array, which lives for the whole program.
    context.default_window_icon = hearth::window_icon{
        .width = default_window_icon_size,
        .height = default_window_icon_size,
        .rgba = default_window_icon_rgba(),
    };
    return context;
}

hearth::result<hearth::app_context> build_app_context(hearth::embedded_assets assets) {
    return build_app_context_with(program_parsed_constants(), std::move(assets));
}

}  // namespace orvanta
