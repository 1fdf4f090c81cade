/*
 * Builds GTK file choosers and message dialogs from the backend's requests and shows them without
 * blocking. Each show function stores its callback on the dialog under a fixed key, with a
 * deleter. The response handler moves the callback out, destroys the dialog, and only then calls
 * the callback with the answer. Shared helpers set the start folder, the filters and the
 * chosen-file list. Two small tables map a message kind and a button set to GTK's types.
 */
#include "native_dialogs.hpp"

#include <gtk/gtk.h>
#include <filesystem>

#include "backend_texts.hpp"

namespace hearth::gtk {

namespace {

namespace fs = std::filesystem;

// The callback lives as long as the dialog: GObject runs the deleter when the dialog is finalized
// or when the key is set again.
template <class Callback>
void keep_callback(GtkWidget* dialog, Callback done) {
    g_object_set_data_full(G_OBJECT(dialog), "hearth-done", new Callback(std::move(done)),
                           [](gpointer data) { delete static_cast<Callback*>(data); });
}

// Callback must be the very type keep_callback stored, because the pointer is cast back without a
// check; the dialog must still be alive.
template <class Callback>
Callback& callback_of(GtkDialog* dialog) {
    return *static_cast<Callback*>(g_object_get_data(G_OBJECT(dialog), "hearth-done"));
}

// A start folder is always set: without one GTK opens on "Recent", where a folder cannot be chosen.
void set_start(GtkFileChooser* chooser, const std::string& default_path, bool name_the_file) {
    // Errors from is_directory land in `failure`, so a missing or unreadable path simply counts as
    // not a folder.
    std::error_code failure;
    const fs::path wanted(default_path);
    fs::path folder = g_get_home_dir();
    std::string name;
    // Examples: "/tmp/out", if it is a folder, opens there with no name. "/tmp/x.zip" opens in
    // /tmp with the name x.zip. "x.zip" has no parent, so it opens in the home folder with the
    // name x.zip. "/no/such/x.zip" also falls back to home but keeps the name x.zip.
    if (!default_path.empty() && fs::is_directory(wanted, failure)) {
        folder = wanted;
    } else if (!default_path.empty()) {
        if (wanted.has_parent_path() && fs::is_directory(wanted.parent_path(), failure)) folder = wanted.parent_path();
        name = wanted.filename().string();
    }
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    // The open dialogs pass false, so the file part of their default_path only chooses the folder.
    if (name_the_file && !name.empty()) gtk_file_chooser_set_current_name(chooser, name.c_str());
}

void add_filters(GtkFileChooser* chooser, const std::vector<dialog_filter>& filters) {
    for (const auto& filter : filters) {
        GtkFileFilter* choice = gtk_file_filter_new();
        gtk_file_filter_set_name(choice, filter.name.c_str());
        // Each extension becomes a glob pattern; for example, {"ZIP", {"zip"}} matches *.zip. A
        // filter with no extensions is added with no patterns.
        for (const auto& extension : filter.extensions) gtk_file_filter_add_pattern(choice, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, choice);
    }
}

// When `title` is non-empty the result points into it, so it is valid only while the request
// lives.
const char* or_default(const std::string& title, const char* fallback) {
    return title.empty() ? fallback : title.c_str();
}

std::vector<std::string> chosen_files(GtkFileChooser* chooser) {
    std::vector<std::string> paths;
    // GTK allocates both the list and each name; the names are copied into strings before
    // g_slist_free_full frees them.
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* at = names; at; at = at->next) paths.emplace_back(static_cast<char*>(at->data));
    g_slist_free_full(names, g_free);
    return paths;
}

struct message_kind_row {
    message_kind kind;
    GtkMessageType type;
};
constexpr message_kind_row message_types[] = {
    {message_kind::info, GTK_MESSAGE_INFO},
    {message_kind::warning, GTK_MESSAGE_WARNING},
    {message_kind::error, GTK_MESSAGE_ERROR},
};

struct message_buttons_row {
    message_buttons buttons;
    GtkButtonsType type;
};
constexpr message_buttons_row message_button_sets[] = {
    {message_buttons::ok, GTK_BUTTONS_OK},
    {message_buttons::ok_cancel, GTK_BUTTONS_OK_CANCEL},
    {message_buttons::yes_no, GTK_BUTTONS_YES_NO},
};

// A kind missing from the table falls back to the info icon; button_set likewise falls back to a
// single OK button.
GtkMessageType message_type(message_kind kind) {
    for (const auto& row : message_types)
        if (row.kind == kind) return row.type;
    return GTK_MESSAGE_INFO;
}

GtkButtonsType button_set(message_buttons buttons) {
    for (const auto& row : message_button_sets)
        if (row.buttons == buttons) return row.type;
    return GTK_BUTTONS_OK;
}

}  // namespace

void show_save_dialog(const save_dialog_request& request, std::function<void(std::optional<std::string>)> done) {
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        or_default(request.title, texts::save_title), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, texts::cancel_label,
        GTK_RESPONSE_CANCEL, texts::save_label, GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    // GTK asks before replacing an existing file, so the callback receives an existing file's path
    // only if the user agreed to replace it.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    add_filters(chooser, request.filters);
    set_start(chooser, request.default_path, true);
    using callback = std::function<void(std::optional<std::string>)>;
    // Stored before the response handler is connected, because the handler expects to find it.
    keep_callback(dialog, std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer) {
                         std::optional<std::string> path;
                         if (response == GTK_RESPONSE_ACCEPT) {
                             auto files = chosen_files(GTK_FILE_CHOOSER(self));
                             // Only the first name is used. An accept with no name still answers
                             // nullopt, just as cancel does.
                             if (!files.empty()) path = files.front();
                         }
                         // Moved out before destroy, because destroying the dialog deletes the
                         // stored callback.
                         auto done = std::move(callback_of<callback>(self));
                         gtk_widget_destroy(GTK_WIDGET(self));
                         done(std::move(path));
                     }),
                     nullptr);
    gtk_widget_show_all(dialog);
}

void show_open_dialog(const open_dialog_request& request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) {
    const auto action = request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* title =
        or_default(request.title, request.directory ? texts::open_folder_title : texts::open_file_title);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title, nullptr, action, texts::cancel_label, GTK_RESPONSE_CANCEL,
                                                    request.directory ? texts::select_label : texts::open_label,
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, request.multiple);
    add_filters(chooser, request.filters);
    set_start(chooser, request.default_path, false);
    using callback = std::function<void(std::optional<std::vector<std::string>>)>;
    keep_callback(dialog, std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer) {
                         std::optional<std::vector<std::string>> paths;
                         // Every response other than accept, including closing the window, answers
                         // nullopt. An accept answers the list, which may hold several paths when
                         // multiple is set.
                         if (response == GTK_RESPONSE_ACCEPT) paths = chosen_files(GTK_FILE_CHOOSER(self));
                         auto done = std::move(callback_of<callback>(self));
                         gtk_widget_destroy(GTK_WIDGET(self));
                         done(std::move(paths));
                     }),
                     nullptr);
    gtk_widget_show_all(dialog);
}

void show_message_dialog(const message_dialog_request& request, std::function<void(bool)> done) {
    // There is no parent and no modal flag, so the dialog does not block other windows. The
    // message passes through a "%s" format, so any percent signs in it are shown as written.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, message_type(request.kind),
                                               button_set(request.buttons), "%s", request.message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
    using callback = std::function<void(bool)>;
    keep_callback(dialog, std::move(done));
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer) {
                         auto done = std::move(callback_of<callback>(self));
                         gtk_widget_destroy(GTK_WIDGET(self));
                         // Only OK and Yes count as true; Cancel, No and closing the window all
                         // answer false.
                         done(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
                     }),
                     nullptr);
    gtk_widget_show_all(dialog);
}

}  // namespace hearth::gtk
