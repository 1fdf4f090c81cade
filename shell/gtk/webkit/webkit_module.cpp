// The WebKitGTK module: one web context serving the app origin, the bridge's page script, and a
// top-level window with a web view for each window definition.
#include <cstdio>
#include <memory>
#include <string>

#include <webkit2/webkit2.h>

#include "../src/webview_module.hpp"
#include "app_scheme.hpp"
#include "bridge_script.hpp"
#include "hearth/call_origin.hpp"
#include "start_up_report.hpp"
#include "view_registry.hpp"
#include "window_settings.hpp"

namespace hearth::gtk {

namespace {

const char* const app_pages[] = {"app://localhost/*", nullptr};

class webkit_module final : public webview_module {
public:
    ~webkit_module() override {
        if (bridge_content_) g_object_unref(bridge_content_);
        if (context_) g_object_unref(context_);
    }

    result<void> start(webview_host& host, const module_options& options) override {
        host_ = &host;
        options_ = options;
        scheme_ = std::make_unique<app_scheme>(host, views_, options_.report_start_up);
        make_context();
        make_bridge_content();
        if (options_.automation_allowed) allow_automation();
        return {};
    }

    result<void> open_window(const window_definition& definition) override {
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
        g_object_unref(data);
        webkit_web_context_set_sandbox_enabled(context_, TRUE);
        webkit_web_context_register_uri_scheme(
            context_, app_scheme_name,
            [](WebKitURISchemeRequest* request, gpointer self) {
                static_cast<webkit_module*>(self)->scheme_->handle(request);
            },
            this, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
        webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme_name);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme_name);
    }

    // The bridge first, then each plugin's script; only ever into app-origin pages.
    void make_bridge_content() {
        bridge_content_ = webkit_user_content_manager_new();
        add_page_script(bridge_script(host_->invoke_key()));
        for (const auto& script : host_->page_scripts())
            if (!script.empty()) add_page_script(script);
    }

    void add_page_script(const std::string& source) {
        WebKitUserScript* script =
            webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, app_pages, nullptr);
        webkit_user_content_manager_add_script(bridge_content_, script);
        webkit_user_script_unref(script);
    }

    WebKitWebView* open(const window_definition& definition) {
        const std::string address = page_address(definition.url);
        const bool has_bridge = origin_of(address) == app_origin;
        // A page opened elsewhere gets content without the bridge, even if it later navigates here.
        WebKitUserContentManager* content =
            has_bridge ? WEBKIT_USER_CONTENT_MANAGER(g_object_ref(bridge_content_)) : webkit_user_content_manager_new();
        auto* view =
            WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content,
                                         "is-controlled-by-automation", options_.automation_allowed, nullptr));
        g_object_unref(content);
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        apply_window_settings(GTK_WINDOW(window), definition);
        apply_window_icon(GTK_WINDOW(window), host_->default_icon());
        apply_web_view_settings(view, definition);
        apply_rendering_policy(view, options_.rendering);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        views_.add(view, view_record{definition.label, has_bridge, window});
        connect_view(view, window, has_bridge);
        if (options_.report_start_up && definition.label == "main") report_load(view);
        webkit_web_view_load_uri(view, address.c_str());
        present_window(GTK_WINDOW(window), definition);
        return view;
    }

    void connect_view(WebKitWebView* view, GtkWidget* window, bool has_bridge) {
        g_signal_connect(view, "close",
                         G_CALLBACK(+[](WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }),
                         window);
        // No page opens further windows by itself; windows come from the shell's window requests.
        g_signal_connect(
            view, "create",
            G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
            nullptr);
        if (!has_bridge)
            g_signal_connect(view, "permission-request",
                             G_CALLBACK(+[](WebKitWebView*, WebKitPermissionRequest* request, gpointer) -> gboolean {
                                 webkit_permission_request_deny(request);
                                 return TRUE;
                             }),
                             nullptr);
        g_object_set_data(G_OBJECT(window), "hearth-view", view);
        g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget* window, gpointer self) {
                             auto* module = static_cast<webkit_module*>(self);
                             module->forget(WEBKIT_WEB_VIEW(g_object_get_data(G_OBJECT(window), "hearth-view")));
                         }),
                         this);
    }

    static void report_load(WebKitWebView* view) {
        g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                             if (event != WEBKIT_LOAD_FINISHED) return;
                             report_start_up("page loaded");
                         }),
                         nullptr);
    }

    void forget(WebKitWebView* view) {
        views_.remove(view);
        if (views_.empty()) host_->last_window_closed();
    }

    // The test variant: WebKitWebDriver drives the program through an automation session.
    void allow_automation() {
        webkit_web_context_set_automation_allowed(context_, TRUE);
        g_signal_connect(context_, "automation-started",
                         G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                             static_cast<webkit_module*>(self)->begin_automation(session);
                         }),
                         this);
    }

    void begin_automation(WebKitAutomationSession* session) {
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, options_.application_name.c_str());
        unsigned major = 0, minor = 0, micro = 0;
        std::sscanf(options_.application_version.c_str(), "%u.%u.%u", &major, &minor, &micro);
        webkit_application_info_set_version(info, major, minor, micro);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                             return static_cast<webkit_module*>(self)->web_view_for_automation();
                         }),
                         this);
    }

    // The first browsing context is the main window; later ones are new windows on the app page.
    WebKitWebView* web_view_for_automation() {
        if (!main_handed_out_) {
            main_handed_out_ = true;
            if (auto* main = views_.find_label("main")) return main;
        }
        window_definition extra;
        extra.label = "automation-" + std::to_string(++automation_windows_);
        extra.title = options_.application_name;
        return open(extra);
    }

    webview_host* host_ = nullptr;
    module_options options_;
    std::unique_ptr<app_scheme> scheme_;
    view_registry views_;
    WebKitWebContext* context_ = nullptr;
    WebKitUserContentManager* bridge_content_ = nullptr;
    bool main_handed_out_ = false;
    int automation_windows_ = 0;
};

}  // namespace

}  // namespace hearth::gtk

extern "C" __attribute__((visibility("default"))) hearth::gtk::webview_module* hearth_make_webview_module() {
    return new hearth::gtk::webkit_module();
}
