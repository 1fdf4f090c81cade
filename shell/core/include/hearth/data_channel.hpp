// The data-channel extension: native code queues messages for one web view; that web view's page
// pulls them with the fetch command, the one "plugin:" command the access list does not test.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "hearth/plugin.hpp"

namespace hearth {

inline constexpr std::string_view data_channel_plugin_name = "data-channel";
inline constexpr std::string_view data_channel_fetch_command = "plugin:data-channel|fetch";

class data_channel_plugin : public shell_plugin {
public:
    data_channel_plugin();
    std::string_view name() const override { return data_channel_plugin_name; }
    const command_table& commands() const override { return commands_; }

    // A channel that only the web view (and origin) of `owner` may read.
    std::uint64_t open(const command_call& owner);
    void push(std::uint64_t id, json message);
    void close(std::uint64_t id);

private:
    // "fetch" {id}: the oldest queued message, or null when none is queued.
    void fetch(command_call call);

    struct channel {
        std::string webview_label;
        std::string origin;
        std::deque<json> queue;
    };
    std::mutex lock_;
    std::map<std::uint64_t, channel> channels_;
    std::uint64_t next_id_ = 1;
    command_table commands_;
};

}  // namespace hearth
