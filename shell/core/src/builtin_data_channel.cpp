/*
 * Keeps per-page message queues, which a page drains one message per fetch call. The shell's side
 * calls open, push and close, the page calls fetch, and all of them run under one lock. Each
 * channel remembers the webview label and origin of the call that opened it.
 */
#include "builtin_plugins.hpp"
#include "hearth/data_channel.hpp"
#include "shell_texts.hpp"

namespace hearth {

std::uint64_t data_channel_plugin::open(const command_call& owner) {
    std::lock_guard guard(lock_);
    std::uint64_t id = next_id_++;
    channels_[id] = channel{owner.webview_label, owner.origin, {}};
    return id;
}

void data_channel_plugin::push(std::uint64_t id, json message) {
    std::lock_guard guard(lock_);
    // A push to an unknown or closed id is dropped without notice.
    if (auto found = channels_.find(id); found != channels_.end()) found->second.queue.push_back(std::move(message));
}

void data_channel_plugin::close(std::uint64_t id) {
    std::lock_guard guard(lock_);
    channels_.erase(id);
}

data_channel_plugin::data_channel_plugin() {
    commands_.add("fetch", {.run = [this](command_call call) { fetch(std::move(call)); }});
}

void data_channel_plugin::fetch(command_call call) {
    auto id = read_command_value(call, "fetch", "id");
    // Only a non-negative integer is accepted, so the unsigned read below cannot turn a negative
    // id into a large one.
    if (id && !(id.value().is_number_integer() && id.value().get<std::int64_t>() >= 0))
        id = error{texts::invalid_args("fetch", "id", "expected a channel id")};
    if (!id) {
        return answer_error(call, id.failure().message);
    }

    std::lock_guard guard(lock_);
    auto found = channels_.find(id.value().get<std::uint64_t>());
    // A channel is read only by the page it was opened for; others learn nothing about it.
    if (found == channels_.end() || found->second.webview_label != call.webview_label ||
        found->second.origin != call.origin) {
        return answer_error(call, "channel " + id.value().dump() + " not found");
    }
    auto& queue = found->second.queue;
    // An empty queue answers null; otherwise the oldest message is answered and then removed.
    if (queue.empty()) {
        answer_ok(call, nullptr);
    } else {
        answer_ok(call, queue.front());
        queue.pop_front();
    }
}

std::unique_ptr<shell_plugin> make_data_channel_plugin() { return std::make_unique<data_channel_plugin>(); }

}  // namespace hearth
