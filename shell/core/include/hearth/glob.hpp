// Glob patterns: compiled once, matched many times.
// Syntax: "?" one character, "*" any run, "**" any run across folders, "[abc]" / "[a-z]" / "[!a]"
// one character of (or not of) a class. With literal_separator a "**/" step also matches no folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "hearth/result.hpp"

namespace hearth {

struct glob_options {
    bool case_insensitive = false;
    bool literal_separator = false;  // "*" never matches '/', only "**" crosses folders
    bool dot_matches_star = true;    // "*" matches a name that begins with '.'
};

class glob_pattern {
public:
    static result<glob_pattern> compile(std::string_view pattern, glob_options options = {});

    bool matches(std::string_view text) const;
    const std::string& text() const { return text_; }

private:
    glob_pattern() = default;
    std::string text_;
    glob_options options_;
    struct program;
    std::shared_ptr<const program> program_;  // shared: copies of a compiled pattern are cheap
};

// `literal` as a pattern that matches exactly that text (wildcard characters put in brackets).
std::string glob_escape(std::string_view literal);

}  // namespace hearth
