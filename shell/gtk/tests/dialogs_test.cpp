// Runs under a virtual display (see the CMake test): builds the real GTK dialogs and answers them.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "backend_texts.hpp"
#include "missing_runtime_dialog.hpp"
#include "native_dialogs.hpp"

namespace hearth::gtk {
namespace {

// GTK is initialised once for the whole suite; without a display, every test fails at setup.
class GtkDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }

    // Runs the main loop until `done` holds; GTK's choosers check a chosen file asynchronously.
    template <class Done>
    static void spin_until(Done done) {
        // Runs up to 2000 rounds, each one non-blocking iteration plus a 1 ms sleep, so the wait
        // gives up after roughly two seconds; the caller's assertion then reports the failure.
        for (int round = 0; round < 2000 && !done(); ++round) g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
    }

    // Drains pending events first, so a dialog just shown is mapped and one just destroyed is
    // gone. Returns the last visible toplevel with exactly this title, or null if there is none.
    static GtkWidget* toplevel_titled(const std::string& title) {
        while (gtk_events_pending()) gtk_main_iteration();
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* at = windows; at; at = at->next) {
            const char* t = gtk_window_get_title(GTK_WINDOW(at->data));
            if (t && title == t && gtk_widget_get_visible(GTK_WIDGET(at->data))) found = GTK_WIDGET(at->data);
        }
        g_list_free(windows);
        return found;
    }

    // Joins the raw label strings of direct children only, markup included, with no separator
    // between them.
    static std::string label_texts(GtkWidget* container) {
        std::string all;
        gtk_container_foreach(
            GTK_CONTAINER(container),
            [](GtkWidget* child, gpointer data) {
                if (GTK_IS_LABEL(child)) *static_cast<std::string*>(data) += gtk_label_get_label(GTK_LABEL(child));
            },
            &all);
        return all;
    }
};

// Builds the dialog without running it, so the test can inspect it and then destroy it itself.
TEST_F(GtkDialogs, MissingRuntimeDialogSaysWhatIsMissingAndWhereToGetIt) {
    GtkWidget* dialog = make_missing_runtime_dialog();
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Error");
    GtkMessageType type{};
    g_object_get(dialog, "message-type", &type, nullptr);
    EXPECT_EQ(type, GTK_MESSAGE_ERROR);
    EXPECT_NE(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK), nullptr);
    EXPECT_EQ(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL), nullptr);

    const std::string text = label_texts(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog)));
    // rfind starting at position 0 checks that the text begins with this sentence.
    EXPECT_EQ(text.rfind("Could not find the WebKitGTK Runtime.", 0), 0u) << text;
    const std::string ending =
        "You may have it installed on another user account, but it is not available for this one.";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    // The label keeps its markup, so the anchor with its link target appears in the text.
    EXPECT_NE(text.find("<a href=\"https://webkitgtk.org/\">"), std::string::npos);
    gtk_widget_destroy(dialog);
}

// Each row presses one button. Closing the window is pressed as delete-event and must answer
// false.
TEST_F(GtkDialogs, MessageDialogAnswersWithTheButtonPressed) {
    struct row {
        message_buttons buttons;
        GtkResponseType pressed;
        bool answer;
    };
    const row rows[] = {
        {message_buttons::ok, GTK_RESPONSE_OK, true},        {message_buttons::ok, GTK_RESPONSE_DELETE_EVENT, false},
        {message_buttons::ok_cancel, GTK_RESPONSE_OK, true}, {message_buttons::ok_cancel, GTK_RESPONSE_CANCEL, false},
        {message_buttons::yes_no, GTK_RESPONSE_YES, true},   {message_buttons::yes_no, GTK_RESPONSE_NO, false},
    };
    for (const auto& r : rows) {
        std::optional<bool> answer;
        show_message_dialog({"Notice", "Unable to save image.", message_kind::warning, r.buttons},
                            [&](bool yes) { answer = yes; });
        GtkWidget* dialog = toplevel_titled("Notice");
        ASSERT_NE(dialog, nullptr);
        // Message dialogs are not modal.
        EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(dialog)));
        EXPECT_NE(
            label_texts(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))).find("Unable to save image."),
            std::string::npos);
        // gtk_dialog_response emits the response at once, so the callback has already run when the
        // answer is checked, and the dialog must be gone.
        gtk_dialog_response(GTK_DIALOG(dialog), r.pressed);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, r.answer);
        EXPECT_EQ(toplevel_titled("Notice"), nullptr);
    }
}

TEST_F(GtkDialogs, SaveDialogStartsInAFolderAndAnswersThePath) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "hearth-save-dialog-test";
    fs::create_directories(folder);
    struct row {
        std::string default_path;
        std::string folder;
        std::string name;
    };
    // The rows follow set_start. An empty path opens in home. A bare name opens in home with that
    // name. A file in an existing folder opens in that folder with its name. An existing folder
    // opens in that folder. A file under a missing folder opens in home, keeping its name.
    const row rows[] = {
        {"", g_get_home_dir(), ""},
        {"orvanta-results.zip", g_get_home_dir(), "orvanta-results.zip"},
        {(folder / "aged-30.png").string(), folder.string(), "aged-30.png"},
        {folder.string(), folder.string(), ""},
        {"/no/such/folder/x.zip", g_get_home_dir(), "x.zip"},
    };
    for (const auto& r : rows) {
        std::optional<std::optional<std::string>> answer;
        show_save_dialog({"Save Test", r.default_path, {{"ZIP", {"zip"}}}},
                         [&](std::optional<std::string> path) { answer = std::move(path); });
        GtkWidget* dialog = toplevel_titled("Save Test");
        ASSERT_NE(dialog, nullptr) << r.default_path;
        auto* chooser = GTK_FILE_CHOOSER(dialog);
        gchar* current = gtk_file_chooser_get_current_folder(chooser);
        EXPECT_EQ(fs::path(current ? current : ""), fs::path(r.folder)) << r.default_path;
        g_free(current);
        gchar* name = gtk_file_chooser_get_current_name(chooser);
        // Rows without an expected name leave the current name unchecked.
        if (!r.name.empty()) {
            EXPECT_EQ(std::string(name ? name : ""), r.name) << r.default_path;
        }
        g_free(name);

        // Cancel must answer an empty optional; the outer optional records that the callback ran
        // at all.
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->has_value());
    }

    std::optional<std::optional<std::string>> chosen;
    show_save_dialog({"Save Test", (folder / "pick.zip").string(), {}},
                     [&](std::optional<std::string> path) { chosen = std::move(path); });
    GtkWidget* dialog = toplevel_titled("Save Test");
    ASSERT_NE(dialog, nullptr);
    gtk_file_chooser_set_filename(GTK_FILE_CHOOSER(dialog), (folder / "pick.zip").c_str());
    // Unlike cancel, an accept can be answered later, after GTK checks the chosen file
    // asynchronously, so the test spins the loop until the callback runs.
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    spin_until([&] { return chosen.has_value(); });
    ASSERT_TRUE(chosen && chosen->has_value());
    EXPECT_EQ(fs::path(**chosen), folder / "pick.zip");
    fs::remove_all(folder);
}

// With the folder action and an empty default path, the chooser must still start in the home
// folder.
TEST_F(GtkDialogs, FolderDialogAlwaysHasAStartFolder) {
    std::optional<std::optional<std::vector<std::string>>> answer;
    show_open_dialog({"Folder Test", "", {}, true, false},
                     [&](std::optional<std::vector<std::string>> paths) { answer = std::move(paths); });
    GtkWidget* dialog = toplevel_titled("Folder Test");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog)), GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
    gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
    EXPECT_STREQ(current, g_get_home_dir());
    g_free(current);
    // Closing the window answers nullopt, as cancel does.
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

}  // namespace
}  // namespace hearth::gtk
