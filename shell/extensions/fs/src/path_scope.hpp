// Typed path scopes: glob patterns over absolute paths, "*" within one folder. Letter case counts,
// as it does for the file systems here: "$HOME/**" never admits a folder "HOME" elsewhere.
#pragma once

#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "hearth/access_list.hpp"
#include "hearth/glob.hpp"
#include "hearth/path_variables.hpp"

namespace hearth {

inline constexpr glob_options path_glob_options{
    .case_insensitive = false, .literal_separator = true, .dot_matches_star = true};

struct path_scope {
    std::vector<glob_pattern> allow;
    std::vector<glob_pattern> deny;
};

// The untyped entries ({"path": pattern} or a bare string) with their variables resolved. An entry
// whose variable cannot be resolved admits (or refuses) nothing; a pattern that does not compile
// is an error.
result<path_scope> typed_path_scope(const scope& entries, const user_folders& folders, std::string_view app_identifier);

// Refused if a deny pattern of any scope matches; else admitted if an allow pattern of any matches.
bool scopes_admit(const std::vector<const path_scope*>& scopes, std::string_view absolute_path);

// The run-time scope: grows while the program runs, read from any thread.
class runtime_path_scope {
public:
    void allow_file(std::string_view path);
    void allow_directory(std::string_view path, bool recursive);
    // A copy, so a check never holds the lock while it matches.
    path_scope snapshot() const;

private:
    void add(const std::string& pattern);
    mutable std::shared_mutex lock_;
    path_scope scope_;
};

}  // namespace hearth
