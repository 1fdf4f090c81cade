/*
 * Answers WebKit requests on the app scheme. A request whose origin is not the app origin fails as
 * not found, the bridge path becomes a command call for the host, and any other path is served as
 * a page file. A bridge call is refused unless it is a POST from a registered view; otherwise its
 * headers, source record and still-unread body stream go to the host. A shared pending_request
 * then finishes the WebKit request once, either with the answer or with a refusal when its last
 * owner lets go unanswered.
 */
#include "app_scheme.hpp"

#include <atomic>
#include <memory>
#include <mutex>

#include "body_reader.hpp"
#include "bridge_protocol.hpp"
#include "hearth/call_origin.hpp"
#include "hearth/percent_decode.hpp"
#include "main_thread.hpp"
#include "request_headers.hpp"
#include "start_up_report.hpp"

namespace hearth::gtk {

namespace {

// Hands the body to GLib without copying it. The vector moves to the heap, and the GBytes free
// function deletes it when the last holder of the bytes lets go.
void respond(WebKitURISchemeRequest* request, int status, const std::map<std::string, std::string>& headers,
             std::vector<std::uint8_t> body) {
    auto* owned = new std::vector<std::uint8_t>(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); },
        owned);
    const auto size = static_cast<gint64>(g_bytes_get_size(bytes));
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    // The memory stream keeps its own reference to the bytes, so dropping this one does not free
    // the body.
    g_bytes_unref(bytes);

    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    g_object_unref(stream);
    webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
    // Content-Type goes into the headers: setting them replaces a separately set content type.
    SoupMessageHeaders* fields = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : headers) soup_message_headers_append(fields, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, fields);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
}

void respond_json(WebKitURISchemeRequest* request, int status, const std::string& text) {
    respond(request, status, {{"Content-Type", std::string(bridge_protocol::json_type)}},
            std::vector<std::uint8_t>(text.begin(), text.end()));
}

void refuse(WebKitURISchemeRequest* request) {
    respond(request, bridge_protocol::refused, {{"Content-Type", "text/plain"}}, {});
}

// A null header set and an absent field both give nullopt; only one value is returned per name.
std::optional<std::string> header(SoupMessageHeaders* fields, const char* name) {
    if (!fields) return std::nullopt;
    const char* value = soup_message_headers_get_one(fields, name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::map<std::string, std::string> headers_in_lower_case(SoupMessageHeaders* fields) {
    lower_case_headers out;
    if (!fields) return out.take();
    soup_message_headers_foreach(
        fields,
        [](const char* name, const char* value, gpointer data) {
            static_cast<lower_case_headers*>(data)->add(name, value);
        },
        &out);
    return out.take();
}

// Passes the bridge's own length header and the Content-Length (0 when there are no headers) to
// announced_length, which decides what the body reader is told.
std::optional<std::uint64_t> length_announced_by(SoupMessageHeaders* fields) {
    const auto header_text = header(fields, bridge_protocol::body_length_header.data());
    return announced_length(header_text ? std::optional<std::string_view>(*header_text) : std::nullopt,
                            fields ? soup_message_headers_get_content_length(fields) : 0);
}

// std::call_once reports only the first answer in the process, whichever thread or view it comes
// from.
void say_first_answer() {
    static std::once_flag said;
    std::call_once(said, [] { report_start_up("first bridge answer"); });
}

// Finishes one bridge request once: with the answer, or with a refusal when the shell lets the
// call go unanswered.
class pending_request {
public:
    explicit pending_request(WebKitURISchemeRequest* request)
        : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
    // The refusal and the final unref are posted to the main thread, whatever thread drops the
    // last owner. answered_ is read before posting, so an answered call is not also refused.
    ~pending_request() {
        auto* request = request_;
        const bool answered = answered_.load();
        run_on_main_thread([request, answered] {
            if (!answered) refuse(request);
            g_object_unref(request);
        });
    }
    void answer(bool ok, std::string text) {
        // Only the first answer counts. The extra reference keeps the request alive for the posted
        // reply, even if this object is destroyed before that reply runs.
        if (answered_.exchange(true)) return;
        auto* request = WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request_));
        run_on_main_thread([request, ok, text = std::move(text)] {
            respond_json(request, ok ? bridge_protocol::answered_ok : bridge_protocol::answered_error, text);
            g_object_unref(request);
        });
    }

private:
    WebKitURISchemeRequest* request_;
    std::atomic<bool> answered_{false};
};

}  // namespace

void app_scheme::handle(WebKitURISchemeRequest* request) {
    const std::string uri = webkit_uri_scheme_request_get_uri(request);
    // Any other host on the scheme fails like a missing resource, before its path is looked at.
    if (origin_of(uri) != app_origin) {
        GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "unknown host");
        webkit_uri_scheme_request_finish_error(request, failure);
        g_error_free(failure);
        return;
    }
    const auto path = path_of(uri);
    if (path == bridge_protocol::path) handle_bridge_call(request);
    else serve_page_file(request, path);
}

void app_scheme::serve_page_file(WebKitURISchemeRequest* request, std::string_view path) {
    auto answer = host_.serve_page_file(path);
    respond(request, answer.status, answer.headers, std::move(answer.body));
}

// One call record from the request, handed to the shell as it is: the shell checks the key, the
// origin and the access list before it reads any of the body, and answers.
void app_scheme::handle_bridge_call(WebKitURISchemeRequest* request) {
    SoupMessageHeaders* fields = webkit_uri_scheme_request_get_http_headers(request);
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    // A request with no view, or from a view the registry does not know, has no caller record and
    // is refused below.
    const view_record* caller = view ? views_.find(view) : nullptr;
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    if (!caller || !method || std::string_view(method) != "POST") {
        refuse(request);
        return;
    }
    const char* page_uri = webkit_web_view_get_uri(view);

    command_call call;
    // A missing command or key header becomes an empty string instead of stopping the call here.
    call.command = percent_decode(header(fields, bridge_protocol::command_header.data()).value_or(""));
    call.invoke_key = header(fields, bridge_protocol::invoke_key_header.data()).value_or("");
    call.headers = headers_in_lower_case(fields);
    // The bridge's own headers are removed from the generic map, so the shell sees them only
    // through the fields set above.
    call.headers.erase(std::string(bridge_protocol::command_header));
    call.headers.erase(std::string(bridge_protocol::invoke_key_header));
    call.headers.erase(std::string(bridge_protocol::body_length_header));
    call.content_type = media_type(header(fields, "Content-Type").value_or(""));
    call.window_label = caller->label;
    call.webview_label = caller->label;
    call.source = call_source{header(fields, "Origin"), webkit_uri_scheme_request_get_uri(request),
                              page_uri ? page_uri : "", caller->has_bridge};
    // The body is only wrapped as a stream here; nothing is read until the shell reads it.
    call.body = request_body(request, length_announced_by(fields));

    // The dispatch callback's copies own this object. If the host drops all of them without
    // calling, the destructor refuses the request.
    auto pending = std::make_shared<pending_request>(request);
    host_.dispatch(std::move(call), [pending, report = report_first_answer_](bool ok, std::string text) {
        pending->answer(ok, std::move(text));
        if (report) say_first_answer();
    });
}

}  // namespace hearth::gtk
