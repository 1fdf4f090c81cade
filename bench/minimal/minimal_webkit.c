/* The smallest WebKitGTK program that shows a page from a custom scheme: the baseline of the
   start-up benchmark. It serves the files of one folder under app://localhost/ and prints
   "page loaded" when the first page has loaded (and, with MINIMAL_WEBKIT_TITLES set, "title: T" each
   time the page's title changes: how a page without a driver tells a benchmark what it saw).
   Usage: minimal-webkit PAGE_FOLDER */
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

/* The page folder from the command line; serve joins every requested path onto it, so it must be
   set before gtk_main. */
static const char* folder;

static const char* content_type(const char* path) {
    static const struct {
        const char* extension;
        const char* type;
    } types[] = {
        {".html", "text/html"},    {".js", "text/javascript"}, {".css", "text/css"},
        {".svg", "image/svg+xml"}, {".png", "image/png"},      {".jpg", "image/jpeg"},
    };
    /* Matches only from the last dot of the whole path. An unknown or missing extension, or a dot
       that appears only in a folder name, gives application/octet-stream. */
    const char* dot = strrchr(path, '.');
    for (size_t i = 0; dot && i < G_N_ELEMENTS(types); i++)
        if (strcmp(dot, types[i].extension) == 0) return types[i].type;
    return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
    (void)unused;
    const char* path = webkit_uri_scheme_request_get_path(request);
    /* A missing path, an empty path and "/" all serve index.html. */
    if (!path || strcmp(path, "/") == 0 || !*path) path = "/index.html";
    char* file = g_build_filename(folder, path, NULL);
    gchar* data = NULL;
    gsize size = 0;
    /* Any path whose file cannot be read gets index.html instead. path is reset too, so the
       content type becomes text/html. */
    if (!g_file_get_contents(file, &data, &size, NULL)) {
        g_free(file);
        file = g_build_filename(folder, "index.html", NULL);
        path = "/index.html";
        g_file_get_contents(file, &data, &size, NULL);
    }
    /* The stream takes ownership of data and frees it with g_free. */
    GInputStream* stream = g_memory_input_stream_new_from_data(data, (gssize)size, g_free);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)size);
    webkit_uri_scheme_response_set_content_type(response, content_type(path));
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
    g_free(file);
}

static void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer unused) {
    (void)view;
    (void)unused;
    /* Prints at every finished load, not only the first; the started, redirected and committed
       events are ignored. */
    if (event != WEBKIT_LOAD_FINISHED) return;
    fputs("page loaded\n", stdout);
    fflush(stdout);
}

static void title_changed(WebKitWebView* view, GParamSpec* unused_spec, gpointer unused) {
    (void)unused_spec;
    (void)unused;
    const char* title = webkit_web_view_get_title(view);
    /* A page without a title prints "title: " with nothing after it. */
    printf("title: %s\n", title ? title : "");
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s PAGE_FOLDER\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    webkit_web_context_register_uri_scheme(context, "app", serve, NULL, NULL);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "app");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "minimal");
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), NULL);
    /* Only the presence of the variable counts, not its value. */
    if (g_getenv("MINIMAL_WEBKIT_TITLES")) g_signal_connect(view, "notify::title", G_CALLBACK(title_changed), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/index.html");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
