#include "orvanta/app_context_builder.hpp"

#include <glib.h>

#include <memory>

#include "default_window_icon.hpp"
#include "hearth/fatal_report.hpp"
#include "orvanta/access.hpp"
#include "program_identity.hpp"

namespace orvanta {

namespace {

// A value that failed to parse ends the building thread.
template <class T>
T parsed_or_fail(hearth::result<T> parsed, std::string_view what, std::source_location where) {
    if (!parsed) hearth::fail_thread(std::string(what) + ": " + parsed.failure().message, where);
    return std::move(parsed).value();
}

hearth::result<std::string> parse_address(std::string_view text) {
    GError* failure = nullptr;
    GUri* uri = g_uri_parse(std::string(text).c_str(), G_URI_FLAGS_NONE, &failure);
    if (!uri) {
        std::string message = failure ? failure->message : "invalid address";
        g_clear_error(&failure);
        return hearth::error{message};
    }
    g_uri_unref(uri);
    return std::string(text);
}

hearth::window_definition main_window() {
    hearth::window_definition window;  // every key at its default, then the program's own values
    window.label = identity::main_window_label;
    window.url = hearth::window_url{.external = false, .value = std::string(identity::main_window_page)};
    window.title = identity::product_name;
    return window;
}

hearth::app_config make_app_config(const parsed_constants& texts, std::source_location where) {
    hearth::app_config config;
    config.product_name = identity::product_name;
    config.app_version = identity::app_version;
    config.app_identifier = identity::app_identifier;
    config.window_definitions = {main_window()};
    config.content_security_policy = std::nullopt;
    config.expose_page_api = false;
    config.dev_server_url =
        parsed_or_fail(parse_address(texts.dev_server_url), "invalid development server address", where);
    config.frontend_dir = identity::frontend_dir;
    config.bundle_icons.assign(identity::bundle_icons.begin(), identity::bundle_icons.end());
    config.plugin_settings = {};
    return config;
}

hearth::package_info make_package_info(const parsed_constants& texts, std::source_location where) {
    return hearth::package_info{
        .display_name = std::string(identity::product_name),
        .version = parsed_or_fail(hearth::parse_semantic_version(texts.version_text), "invalid version", where),
        .authors = std::string(identity::authors),
        .description = std::string(identity::description),
        .package_name = std::string(identity::package_name),
    };
}

}  // namespace

parsed_constants program_parsed_constants() {
    return {.dev_server_url = identity::dev_server_url, .version_text = identity::app_version};
}

hearth::app_context build_app_context_with(const parsed_constants& texts, hearth::embedded_assets assets,
                                           std::source_location where) {
    hearth::app_context context;
    context.config = make_app_config(texts, where);
    context.assets = std::make_unique<hearth::embedded_asset_provider>(std::move(assets));
    context.package = make_package_info(texts, where);
    context.access = build_access_list();
    context.default_window_icon = hearth::window_icon{
        .width = default_window_icon_size,
        .height = default_window_icon_size,
        .rgba = default_window_icon_rgba(),
    };
    return context;
}

hearth::app_context build_app_context(hearth::embedded_assets assets, std::source_location where) {
    return build_app_context_with(program_parsed_constants(), std::move(assets), where);
}

}  // namespace orvanta
