// The GTK/WebKitGTK backend: the GTK main loop, native dialogs, and the web view module that
// shows the windows and serves the app origin.
#include <gtk/gtk.h>

#include <memory>

#include "backend_texts.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/gtk_backend.hpp"
#include "hearth/shell.hpp"
#include "main_thread.hpp"
#include "missing_runtime_dialog.hpp"
#include "native_dialogs.hpp"
#include "quit_on_signals.hpp"
#include "rendering_policy.hpp"
#include "shell_host.hpp"
#include "webview_module_loader.hpp"

namespace hearth::gtk {

namespace {

// The test variant only: the start-up benchmarks ask to hear when the main page has loaded and when
// the first bridge call is answered.
bool report_start_up(const backend_options& options) {
    // Both conditions must hold, so outside the test variant the variable is not read at all.
    return options.test_seams && g_getenv("HEARTH_TEST_REPORT_START_UP") != nullptr;
}

// The test variant only: benchmarks compare the two policies on one machine.
rendering_policy rendering(const backend_options& options) {
    // An unset variable, or any value other than these two names, falls back to the machine's own
    // choice below.
    const char* forced = options.test_seams ? g_getenv("HEARTH_TEST_RENDERING") : nullptr;
    if (forced && g_str_equal(forced, "accelerated")) return rendering_policy::accelerated;
    if (forced && g_str_equal(forced, "unaccelerated")) return rendering_policy::unaccelerated;
    return rendering_policy_for_this_machine();
}

// The storage folders use the app identifier, or the product name when the identifier is empty.
// For example, the identifier org.sample.notes gives <user data dir>/org.sample.notes and <user
// cache dir>/org.sample.notes.
runtime_options options_for(const app_config& config, const backend_options& options) {
    const std::string folder = config.app_identifier.empty() ? config.product_name : config.app_identifier;
    return runtime_options{
        .application_name = config.product_name,
        .application_version = config.app_version,
        .data_directory = std::string(g_get_user_data_dir()) + "/" + folder,
        .cache_directory = std::string(g_get_user_cache_dir()) + "/" + folder,
        .automation_allowed = options.test_seams,
        .report_start_up = report_start_up(options),
        .rendering = rendering(options),
    };
}

// Owns the web-view runtime and the host it calls back into. Both are created in run and stay null
// until then; create_window checks for that.
class gtk_backend final : public backend {
public:
    explicit gtk_backend(backend_options options) : options_(options) {}

    // The order matters. GTK is initialised before the dialog or the module can use it, the host
    // exists before start receives it, and windows open only after start succeeds. Any failure
    // returns before gtk_main, so the loop never runs. Returns 0 once the loop ends, whether the
    // last window closed or a termination signal arrived.
    result<int> run(shell_application& app) override {
        if (!gtk_init_check(nullptr, nullptr)) return error{std::string(texts::display_missing)};
        runtime_ = load_webview_runtime(options_.test_seams);
        if (!runtime_) {
            show_missing_runtime_dialog();
            return error{std::string(texts::runtime_missing)};
        }
        // The host ends the main loop when its last window closes.
        host_ = std::make_unique<shell_host>(app, [] { gtk_main_quit(); });
        const auto& config = app.context().config;
        if (auto started = runtime_->start(*host_, options_for(config, options_)); !started) return started.failure();
        // Definitions with create unset are skipped. The first window that fails to open stops
        // start-up with its error.
        for (const auto& definition : config.window_definitions) {
            if (!definition.create) continue;
            if (auto opened = runtime_->open_window(definition); !opened) return opened.failure();
        }
        // From here on, SIGTERM, SIGINT and SIGHUP end the loop instead of the process, so run
        // still returns 0 for them.
        quit_on_termination_signals([] { gtk_main_quit(); });
        gtk_main();
        return 0;
    }

    // May be called from any thread; the task is queued to the main loop even when the caller is
    // already on it.
    void post(std::function<void()> task) override { run_on_main_thread(std::move(task)); }

    void create_window(window_definition definition, std::function<void(result<void>)> done) override {
        // The check is made when the task runs on the main loop, not when create_window is called.
        run_on_main_thread([this, definition = std::move(definition), done = std::move(done)] {
            if (!runtime_ || !host_) return done(error{std::string(texts::runtime_not_running)});
            done(runtime_->open_window(definition));
        });
    }

    // The dialogs are built on the main thread, so each call only queues the work; `done` is
    // called later, when the dialog closes.
    void save_dialog(save_dialog_request request, std::function<void(std::optional<std::string>)> done) override {
        run_on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_save_dialog(request, std::move(done));
        });
    }

    void open_dialog(open_dialog_request request,
                     std::function<void(std::optional<std::vector<std::string>>)> done) override {
        run_on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_open_dialog(request, std::move(done));
        });
    }

    void message_dialog(message_dialog_request request, std::function<void(bool)> done) override {
        run_on_main_thread([request = std::move(request), done = std::move(done)]() mutable {
            show_message_dialog(request, std::move(done));
        });
    }

    // Runs on the calling thread. On failure the error carries GLib's message, or the address
    // itself when GLib gave no error object. The GError is freed only after the error has been
    // built from it.
    result<void> open_with_default_handler(const std::string& address) override {
        GError* failure = nullptr;
        if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &failure)) return {};
        error refused{failure ? failure->message : address};
        if (failure) g_error_free(failure);
        return refused;
    }

private:
    backend_options options_;
    std::unique_ptr<webview_runtime> runtime_;
    std::unique_ptr<shell_host> host_;
};

}  // namespace

std::unique_ptr<backend> make_gtk_backend(backend_options options) { return std::make_unique<gtk_backend>(options); }

}  // namespace hearth::gtk
