#include "body_reader.hpp"

#include <algorithm>

namespace hearth::gtk {

namespace {

constexpr std::size_t first_buffer = 64 * 1024;
constexpr std::size_t largest_hint = std::size_t{1} << 31;

struct body_read {
    GInputStream* stream = nullptr;
    std::vector<std::uint8_t> data;
    std::size_t filled = 0;
    std::function<void(std::optional<std::vector<std::uint8_t>>)> done;
};

void read_next(body_read* state);

void on_read(GObject* source, GAsyncResult* outcome, gpointer data) {
    auto* state = static_cast<body_read*>(data);
    const gssize count = g_input_stream_read_finish(G_INPUT_STREAM(source), outcome, nullptr);
    if (count < 0) {
        state->done(std::nullopt);
    } else if (count == 0) {
        state->data.resize(state->filled);
        state->done(std::move(state->data));
    } else {
        state->filled += static_cast<std::size_t>(count);
        read_next(state);
        return;
    }
    g_object_unref(state->stream);
    delete state;
}

void read_next(body_read* state) {
    if (state->filled == state->data.size()) state->data.resize(state->data.size() * 2);
    g_input_stream_read_async(state->stream, state->data.data() + state->filled,
                              state->data.size() - state->filled, G_PRIORITY_DEFAULT, nullptr,
                              on_read, state);
}

}  // namespace

void read_whole_body(GInputStream* stream, std::size_t size_hint,
                     std::function<void(std::optional<std::vector<std::uint8_t>>)> done) {
    if (!stream) {
        done(std::vector<std::uint8_t>{});
        return;
    }
    auto* state = new body_read;
    state->stream = G_INPUT_STREAM(g_object_ref(stream));
    state->done = std::move(done);
    // One byte more than the hint, so a body of exactly that size ends without growing.
    state->data.resize(std::clamp(size_hint + 1, first_buffer, largest_hint));
    read_next(state);
}

}  // namespace hearth::gtk
