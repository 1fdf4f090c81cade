/* The baseline of the raw-body benchmark: the smallest WebKitGTK program whose page posts a body
   to its own custom-scheme handler, which only reads it (asynchronously, through one 1 MiB buffer)
   and answers. Its page times ROUNDS posts of MEGABYTES and the program prints
   "body sink MEGABYTES MB median MS", each time, "body sink times MS,MS,...", and its own peak
   memory growth over the posts, "body sink growth MB", then ends.
   Usage: minimal-body-sink MEGABYTES ROUNDS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

/* The page takes mb and rounds from its query string and fills one body of mb MiB with a fixed
   byte pattern. It posts /reset before the loop so the peak counts only the posts. Each round
   waits for the answer's text, so a round includes the handler's whole read. The median is the
   upper middle of the sorted times: with 4 rounds it is times[2]. */
static const char page[] =
    "<!doctype html><meta charset=utf-8><title>sink</title><script>\n"
    "(async () => {\n"
    "  const query = new URLSearchParams(location.search);\n"
    "  const length = Number(query.get('mb')) * 1024 * 1024, rounds = Number(query.get('rounds'));\n"
    "  const body = new Uint8Array(length);\n"
    "  for (let i = 0; i < length; i++) body[i] = (i * 31 + 7) & 255;\n"
    "  const times = [];\n"
    "  await fetch('/reset', { method: 'POST' });\n"
    "  for (let r = 0; r < rounds; r++) {\n"
    "    const start = performance.now();\n"
    "    const answer = await fetch('/sink', { method: 'POST', headers: { 'Content-Type': "
    "'application/octet-stream' }, body });\n"
    "    await answer.text();\n"
    "    times.push(performance.now() - start);\n"
    "  }\n"
    "  times.sort((a, b) => a - b);\n"
    "  const median = times[Math.floor(times.length / 2)];\n"
    "  await fetch('/result?ms=' + median + '&times=' + times.join(','), { method: 'POST' });\n"
    "})();\n"
    "</script>";

/* Used only to label the printed line; the body size itself comes from the page's query string. */
static int megabytes;
/* Resident size when /reset arrived; the growth line subtracts it from the peak. */
static long rss_at_reset_kb;

/* Size of the single read buffer and of every read request, so the handler holds one chunk
   whatever the body size. */
enum { chunk = 1024 * 1024 };

/* A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or 0. */
static long status_kb(const char* name) {
    FILE* file = fopen("/proc/self/status", "r");
    if (!file) return 0;
    char line[256];
    long kb = 0;
    const size_t length = strlen(name);
    /* Scans every line and keeps the last match. The ':' check right after the name stops a name
       from matching a longer field that starts with it. atol skips the spaces after the colon and
       stops at " kB". A missing file or field gives 0. */
    while (fgets(line, sizeof line, file))
        if (strncmp(line, name, length) == 0 && line[length] == ':') kb = atol(line + length + 1);
    fclose(file);
    return kb;
}

/* Starts the peak counter again from the present size. */
static void reset_peak(void) {
    /* If clear_refs cannot be opened the peak is not reset, but the present size is still
       recorded. */
    FILE* file = fopen("/proc/self/clear_refs", "w");
    if (file) {
        fputs("5", file);
        fclose(file);
    }
    rss_at_reset_kb = status_kb("VmRSS");
}

/* State of one /sink read: a reference on the request, held until it is answered, the body stream,
   the reused buffer and the running byte count. */
struct body_read {
    WebKitURISchemeRequest* request;
    GInputStream* stream;
    guint8* data;
    gsize filled;
};

static void answer(WebKitURISchemeRequest* request, const char* text, const char* type) {
    /* The text is copied and the stream frees the copy, so callers may pass stack buffers such as
       on_read's. */
    GInputStream* stream = g_memory_input_stream_new_from_data(g_strdup(text), (gssize)strlen(text), g_free);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, (gint64)strlen(text));
    webkit_uri_scheme_response_set_content_type(response, type);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
    g_object_unref(stream);
}

static void read_next(struct body_read* read);

static void on_read(GObject* source, GAsyncResult* outcome, gpointer data) {
    struct body_read* read = data;
    /* Errors are not kept: a failed read returns -1 and, like end of stream (0), ends the read and
       answers with the count so far. */
    const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), outcome, NULL);
    if (count > 0) {
        read->filled += (gsize)count;
        read_next(read);
        return;
    }
    char text[32];
    snprintf(text, sizeof text, "%zu", read->filled);
    answer(read->request, text, "text/plain");
    g_object_unref(read->stream);
    g_object_unref(read->request);
    g_free(read->data);
    g_free(read);
}

static void read_next(struct body_read* read) {
    /* Every read writes to the start of the same buffer, so the bytes are only counted, never
       kept. */
    g_input_stream_read_async(read->stream, read->data, chunk, G_PRIORITY_DEFAULT, NULL, on_read, read);
}

static void serve(WebKitURISchemeRequest* request, gpointer unused) {
    (void)unused;
    const char* path = webkit_uri_scheme_request_get_path(request);
    if (path && strcmp(path, "/sink") == 0) {
        struct body_read* read = g_new0(struct body_read, 1);
        read->request = g_object_ref(request);
        read->stream = webkit_uri_scheme_request_get_http_body(request);
        read->data = g_malloc(chunk);
        /* Without a body an empty memory stream is read; its first read returns 0, so the answer
           is "0". */
        if (!read->stream) read->stream = g_memory_input_stream_new();
        read_next(read);
        return;
    }
    if (path && strcmp(path, "/reset") == 0) {
        reset_peak();
        answer(request, "", "text/plain");
        return;
    }
    if (path && strcmp(path, "/result") == 0) {
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        const char* median = strstr(uri, "?ms=");
        const char* times = strstr(uri, "&times=");
        /* The median is the text between "?ms=" and "&times=". For
           "/result?ms=12.5&times=11,12.5,13" the length is 8 - 4 = 4, which prints "12.5". If
           either marker is missing, "?" is printed. */
        printf("body sink %d MB median %.*s\n", megabytes, median && times ? (int)(times - median - 4) : 1,
               median && times ? median + 4 : "?");
        printf("body sink times %s\n", times ? times + 7 : "?");
        /* Peak size since /reset minus the size at /reset, in MB. */
        printf("body sink growth %.1f MB\n", (double)(status_kb("VmHWM") - rss_at_reset_kb) / 1024.0);
        fflush(stdout);
        answer(request, "", "text/plain");
        gtk_main_quit();
        return;
    }
    /* Every other path, index.html included, gets the page. */
    answer(request, page, "text/html");
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s MEGABYTES ROUNDS\n", argv[0]);
        return 2;
    }
    /* Parsed only for the label. Both arguments go into the address unparsed, and the page
       converts them. */
    megabytes = atoi(argv[1]);
    gtk_init(&argc, &argv);
    WebKitWebContext* context = webkit_web_context_new();
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    webkit_web_context_register_uri_scheme(context, "app", serve, NULL, NULL);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context), "app");

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    GtkWidget* view = webkit_web_view_new_with_context(context);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    char* address = g_strdup_printf("app://localhost/index.html?mb=%s&rounds=%s", argv[1], argv[2]);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
    g_free(address);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
