/*
 * Builds and runs the modal error dialog shown when the web-view module cannot be loaded. Each
 * label in its markup message gets an activate-link handler that opens the address with the
 * desktop's default handler. show_missing_runtime_dialog blocks in gtk_dialog_run, destroys the
 * dialog, then drains pending events so the window is gone before the caller continues.
 */
#include "missing_runtime_dialog.hpp"

#include "backend_texts.hpp"

namespace hearth::gtk {

namespace {

gboolean open_link(GtkLabel*, const char* address, gpointer) {
    g_app_info_launch_default_for_uri(address, nullptr, nullptr);
    // Returning TRUE stops GTK's own link handling, so the address is opened once.
    return TRUE;
}

void connect_links(GtkWidget* widget, gpointer) {
    if (GTK_IS_LABEL(widget)) g_signal_connect(widget, "activate-link", G_CALLBACK(open_link), nullptr);
}

}  // namespace

GtkWidget* make_missing_runtime_dialog() {
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, nullptr);
    gtk_window_set_title(GTK_WINDOW(dialog), texts::missing_runtime_title);
    gtk_message_dialog_set_markup(GTK_MESSAGE_DIALOG(dialog), texts::missing_runtime_markup);
    gtk_container_foreach(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))), connect_links,
                          nullptr);
    // OK has the focus, so Return closes the dialog; Tab reaches the link.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK));
    return dialog;
}

void show_missing_runtime_dialog() {
    GtkWidget* dialog = make_missing_runtime_dialog();
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace hearth::gtk
