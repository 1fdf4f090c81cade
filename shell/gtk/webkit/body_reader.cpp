/*
 * Wraps a scheme request's body as a body_stream whose reads start on the main thread with GIO's
 * asynchronous read, each finishing through on_read with a byte count or an error. Each stream
 * object holds references to the request and its body stream and releases both on the main thread
 * when destroyed, whatever thread drops it.
 */
#include "body_reader.hpp"

#include <string>

#include "main_thread.hpp"

namespace hearth::gtk {

namespace {

struct pending_read {
    std::function<void(result<std::size_t>)> done;
};

// The record owns the read's callback, which runs once with the count (0 at end of stream) or the
// error text; the record is deleted after the callback returns.
void on_read(GObject* source, GAsyncResult* outcome, gpointer data) {
    auto* read = static_cast<pending_read*>(data);
    GError* failure = nullptr;
    const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), outcome, &failure);
    if (count < 0) {
        read->done(error{failure ? failure->message : "the request body could not be read"});
        if (failure) g_error_free(failure);
    } else {
        read->done(static_cast<std::size_t>(count));
    }
    delete read;
}

class request_stream final : public body_stream {
public:
    request_stream(WebKitURISchemeRequest* request, GInputStream* stream, std::optional<std::uint64_t> length)
        : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), stream_(stream), length_(length) {}
    ~request_stream() override {
        auto* request = request_;
        auto* stream = stream_;
        run_on_main_thread([request, stream] {
            if (stream) g_object_unref(stream);
            g_object_unref(request);
        });
    }

    void read(std::span<std::uint8_t> into, std::function<void(result<std::size_t>)> done) override {
        // With no body, every read finishes at once on the calling thread with 0 bytes.
        if (!stream_) return done(std::size_t{0});
        // The span is captured as is, not copied, so the caller's buffer must stay valid until
        // done runs.
        run_on_main_thread([stream = stream_, into, done = std::move(done)]() mutable {
            g_input_stream_read_async(stream, into.data(), into.size(), G_PRIORITY_DEFAULT, nullptr, on_read,
                                      new pending_read{std::move(done)});
        });
    }
    std::optional<std::uint64_t> length() const override { return length_; }

private:
    WebKitURISchemeRequest* request_;
    GInputStream* stream_;  // owned; null for no body
    std::optional<std::uint64_t> length_;
};

}  // namespace

std::shared_ptr<body_stream> request_body(WebKitURISchemeRequest* request, std::optional<std::uint64_t> length) {
    return std::make_shared<request_stream>(request, webkit_uri_scheme_request_get_http_body(request), length);
}

}  // namespace hearth::gtk
