// The commands a plugin or the program offers, looked up by name in one way for all of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "hearth/command_call.hpp"

namespace hearth {

struct command_entry {
    // Answers the call (at once or later).
    std::function<void(command_call call)> run;
    // True: the command reads call.body itself, as it arrives. False: the shell reads the body
    // first and hands its arguments (JSON, or the bytes of an octet-stream body).
    bool streams_body = false;
    // A rule of the command's own about who may call it, checked where the access list is; a
    // caller it refuses gets the access list's refusal. Empty: everyone the access list admits.
    std::function<bool(const command_call& call)> admits = {};
};

class command_table {
public:
    command_table() = default;
    command_table(std::initializer_list<std::pair<const std::string, command_entry>> entries) : entries_(entries) {}

    // Adds or replaces the command `name`.
    void add(std::string name, command_entry entry) { entries_[std::move(name)] = std::move(entry); }
    const command_entry* find(std::string_view name) const {
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : &found->second;
    }
    bool empty() const { return entries_.empty(); }

private:
    std::map<std::string, command_entry, std::less<>> entries_;
};

// A rule for command_entry::admits: the window labelled `window_label` at the app origin only.
std::function<bool(const command_call&)> only_window_at_app_origin(std::string window_label);

}  // namespace hearth
