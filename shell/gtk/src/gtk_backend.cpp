// The GTK/WebKitGTK backend: the GTK main loop, native dialogs, and the web view module that
// shows the windows and serves the app origin.
#include <gtk/gtk.h>

#include <memory>

#include "backend_texts.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/backend.hpp"
#include "hearth/shell.hpp"
#include "missing_runtime_dialog.hpp"
#include "native_dialogs.hpp"
#include "rendering_policy.hpp"
#include "shell_host.hpp"
#include "webview_module_loader.hpp"

namespace hearth::gtk {

namespace {

#ifdef HEARTH_TEST_SEAMS
constexpr bool automation_allowed = true;
// The test variant only: the start-up benchmark asks to hear when the main page has loaded.
bool report_main_page_load() { return g_getenv("HEARTH_TEST_REPORT_PAGE_LOAD") != nullptr; }
// The test variant only: benchmarks compare the two policies on one machine.
rendering_policy rendering() {
    const char* forced = g_getenv("HEARTH_TEST_RENDERING");
    if (forced && g_str_equal(forced, "accelerated")) return rendering_policy::accelerated;
    if (forced && g_str_equal(forced, "unaccelerated")) return rendering_policy::unaccelerated;
    return rendering_policy_for_this_machine();
}
#else
constexpr bool automation_allowed = false;
bool report_main_page_load() { return false; }
rendering_policy rendering() { return rendering_policy_for_this_machine(); }
#endif

void on_main_thread(std::function<void()> task) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

runtime_options options_for(const app_config& config) {
    const std::string folder = config.app_identifier.empty() ? config.product_name : config.app_identifier;
    return runtime_options{
        .application_name = config.product_name,
        .application_version = config.app_version,
        .data_directory = std::string(g_get_user_data_dir()) + "/" + folder,
        .cache_directory = std::string(g_get_user_cache_dir()) + "/" + folder,
        .automation_allowed = automation_allowed,
        .report_main_page_load = report_main_page_load(),
        .rendering = rendering(),
    };
}

class gtk_backend final : public backend {
public:
    result<int> run(shell_application& app) override {
        if (!gtk_init_check(nullptr, nullptr)) return error{std::string(texts::display_missing)};
        runtime_ = load_webview_runtime();
        if (!runtime_) {
            show_missing_runtime_dialog();
            return error{std::string(texts::runtime_missing)};
        }
        host_ = std::make_unique<shell_host>(app, [] { gtk_main_quit(); });
        const auto& config = app.context().config;
        if (auto started = runtime_->start(*host_, options_for(config)); !started) return started.failure();
        for (const auto& definition : config.window_definitions) {
            if (!definition.create) continue;
            if (auto opened = runtime_->open_window(definition); !opened) return opened.failure();
        }
        gtk_main();
        return 0;
    }

    void post(std::function<void()> task) override { on_main_thread(std::move(task)); }

    void create_window(window_definition definition, std::function<void(result<void>)> done) override {
        on_main_thread([this, definition = std::move(definition), done = std::move(done)] {
            if (!runtime_ || !host_) return done(error{std::string(texts::runtime_not_running)});
            done(runtime_->open_window(definition));
        });
    }

    void save_dialog(save_dialog_request request, std::function<void(std::optional<std::string>)> done) override {
        on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_save_dialog(request, std::move(done));
        });
    }

    void open_dialog(open_dialog_request request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override {
        on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_open_dialog(request, std::move(done));
        });
    }

    void message_dialog(message_dialog_request request, std::function<void(bool)> done) override {
        on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_message_dialog(request, std::move(done));
        });
    }

    result<void> open_with_default_handler(const std::string& address) override {
        GError* failure = nullptr;
        if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &failure)) return {};
        error refused{failure ? failure->message : address};
        if (failure) g_error_free(failure);
        return refused;
    }

private:
    std::unique_ptr<webview_runtime> runtime_;
    std::unique_ptr<shell_host> host_;
};

}  // namespace

}  // namespace hearth::gtk

namespace hearth {

std::unique_ptr<backend> make_platform_backend() { return std::make_unique<gtk::gtk_backend>(); }

}  // namespace hearth
