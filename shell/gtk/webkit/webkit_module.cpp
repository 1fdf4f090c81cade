// The WebKitGTK module: one web context serving the app origin, the bridge's page script, and a
// top-level window with a web view for each window definition.
#include <memory>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "../src/webview_module.hpp"
#include "app_scheme.hpp"
#include "bridge_script.hpp"
#include "hearth/call_origin.hpp"
#include "input_order.hpp"
#include "test_seams.hpp"
#include "view_registry.hpp"
#include "window_settings.hpp"

namespace hearth::gtk {

namespace {

// The pages the bridge scripts are allowed on; WebKit reads the list up to its terminating
// nullptr.
const char* const app_pages[] = {"app://localhost/*", nullptr};

class webkit_module final : public webview_module {
public:
    // The module holds one reference to each script it made and one to the context, and drops them
    // here.
    ~webkit_module() override {
        for (WebKitUserScript* script : bridge_scripts_) webkit_user_script_unref(script);
        if (context_) g_object_unref(context_);
    }

    // The order matters: scheme_ must exist before make_context() registers it, the scripts are
    // built before any view, and start_input_order() runs before open() calls keep_input_order().
    result<void> start(shell_application& shell, const module_options& options) override {
        shell_ = &shell;
        options_ = options;
        scheme_ = std::make_unique<app_scheme>(shell, views_);
        make_context();
        make_bridge_scripts();
        start_input_order();
        // Both lambdas capture this, so they must not run once the module is gone.
        test_seams::context_made(context_, options_,
                                 {.main = [this] { return views_.find_label("main"); },
                                  .open = [this](const window_definition& definition) { return open(definition); }});
        return {};
    }

    result<void> open_window(const window_definition& definition) override {
        // Labels are unique among open views; a closed window's label is free again once forget()
        // removes it.
        if (views_.find_label(definition.label))
            return error{"a window with label `" + definition.label + "` already exists"};
        open(definition);
        return {};
    }

private:
    void make_context() {
        WebKitWebsiteDataManager* data =
            webkit_website_data_manager_new("base-data-directory", options_.data_directory.c_str(),
                                            "base-cache-directory", options_.cache_directory.c_str(), nullptr);
        context_ = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, nullptr));
        // The context keeps its own reference to the data manager, so this one is dropped.
        g_object_unref(data);
        webkit_web_context_set_sandbox_enabled(context_, TRUE);
        webkit_web_context_register_uri_scheme(context_, app_scheme_name, &app_scheme::handle, scheme_.get(), nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
        // app: pages count as a secure context, and requests to the scheme follow CORS.
        webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme_name);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme_name);
    }

    // The bridge first, then each plugin's script; only ever into app-origin pages.
    void make_bridge_scripts() {
        add_bridge_script(bridge_script(shell_->invoke_key()));
        // Empty plugin scripts are skipped, so no blank user script is added.
        for (const auto& script : shell_->plugin_page_scripts())
            if (!script.empty()) add_bridge_script(script);
    }

    void add_bridge_script(const std::string& source) {
        // Top frame only, and only on pages that match app_pages, so frames inside a page and
        // other origins never get the entry point.
        bridge_scripts_.push_back(webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, app_pages,
                                                         nullptr));
    }

    // Each view has content of its own: the input-order reports name no view.
    WebKitUserContentManager* make_content(bool has_bridge) const {
        WebKitUserContentManager* content = webkit_user_content_manager_new();
        // A view on another origin gets an empty manager, though keep_input_order() still adds the
        // input-order script to it.
        if (has_bridge)
            for (WebKitUserScript* script : bridge_scripts_) webkit_user_content_manager_add_script(content, script);
        return content;
    }

    WebKitWebView* open(const window_definition& definition) {
        const std::string address = page_address(definition.url);
        // Only a view whose starting address is on the app origin gets the bridge; any other view
        // denies permission requests.
        const bool has_bridge = origin_of(address) == app_origin;
        // A page opened elsewhere gets content without the bridge, even if it later navigates here.
        WebKitUserContentManager* content = make_content(has_bridge);
        auto* view =
            WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content,
                                         "is-controlled-by-automation", test_seams::automated(), nullptr));
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // Called before the view loads, so the input-order script is in place at the start of the
        // first document.
        keep_input_order(view, window, content);
        // The view and keep_input_order() hold their own references now, so the one from
        // make_content() is dropped.
        g_object_unref(content);
        apply_window_settings(GTK_WINDOW(window), definition);
        apply_window_icon(GTK_WINDOW(window), shell_->context().default_window_icon);
        apply_web_view_settings(view, definition);
        apply_rendering_policy(view, options_.rendering);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        views_.add(view, view_record{definition.label, has_bridge, window});
        connect_view(view, window, has_bridge);
        if (definition.label == "main") test_seams::main_view_made(view);
        // Loading starts only after the view is registered and its signals are connected.
        webkit_web_view_load_uri(view, address.c_str());
        present_window(GTK_WINDOW(window), definition);
        return view;
    }

    void connect_view(WebKitWebView* view, GtkWidget* window, bool has_bridge) {
        // A page's request to close destroys the whole top-level window, which then runs the
        // window's destroy handler below.
        g_signal_connect(view, "close",
                         G_CALLBACK(+[](WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }),
                         window);
        // No page opens further windows by itself; windows come from the shell's window requests.
        g_signal_connect(
            view, "create",
            G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
            nullptr);
        // Views on the app origin connect no handler here.
        if (!has_bridge)
            g_signal_connect(view, "permission-request",
                             G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer) -> gboolean {
                                 webkit_permission_request_deny(request);
                                 return TRUE;
                             }),
                             nullptr);
        // The destroy handler is given only the window, so the view is stored on it to be found
        // again.
        g_object_set_data(G_OBJECT(window), "hearth-view", view);
        g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget* window, gpointer self) {
                             auto* module = static_cast<webkit_module*>(self);
                             module->forget(WEBKIT_WEB_VIEW(g_object_get_data(G_OBJECT(window), "hearth-view")));
                         }),
                         this);
    }

    // Closing the last window ends the GTK main loop.
    void forget(WebKitWebView* view) {
        views_.remove(view);
        if (views_.empty()) gtk_main_quit();
    }

    shell_application* shell_ = nullptr;
    module_options options_;
    std::unique_ptr<app_scheme> scheme_;
    view_registry views_;
    WebKitWebContext* context_ = nullptr;
    std::vector<WebKitUserScript*> bridge_scripts_;
};

}  // namespace

}  // namespace hearth::gtk

// Exported with C linkage and default visibility so it can be looked up by name; each call makes a
// new module.
extern "C" __attribute__((visibility("default"))) hearth::gtk::webview_module* hearth_make_webview_module() {
    return new hearth::gtk::webkit_module();
}
