/*
 * Turns untyped scope entries into compiled glob patterns and decides whether a set of scopes
 * admits a path. Each entry is expanded with its path variables. When it starts with a variable
 * whose folder is reached through a link, it is compiled a second time under the folder's real
 * location, and both patterns go into the same allow or deny list. runtime_path_scope keeps only
 * allow patterns, built from escaped literal paths, under a shared mutex: add writes under an
 * exclusive lock, snapshot copies under a shared one.
 */
#include "path_scope.hpp"

#include <cstdlib>

namespace hearth {
namespace {

// The folder with every link on the way resolved; empty when it does not exist or is the same.
std::string real_form(std::string_view path) {
    // Example: "/home/u/docs", a link to "/data/docs", gives "/data/docs"; "/data" itself gives
    // "", and so does a path that does not exist.
    const std::string text(path);
    char* real = ::realpath(text.c_str(), nullptr);
    if (!real) return {};
    std::string out = real;
    std::free(real);
    return out == text ? std::string() : out;
}

// A pattern that starts with a variable also admits (or refuses) its folder where it really is,
// since writes are checked where they land.
std::optional<std::string> real_folder_pattern(std::string_view pattern, const user_folders& folders,
                                               std::string_view app_identifier) {
    if (!pattern.starts_with('$')) return std::nullopt;
    const auto slash = pattern.find('/');
    const auto folder = resolve_path_variable(pattern.substr(0, slash), folders, app_identifier);
    if (!folder) return std::nullopt;
    const std::string real = real_form(*folder);
    if (real.empty()) return std::nullopt;
    std::string out = glob_escape(real);
    if (slash != std::string_view::npos) {
        if (out == "/") out.clear();
        out += pattern.substr(slash);
    }
    return out;
}

std::optional<std::string> pattern_text(const nlohmann::json& entry) {
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
        return entry["path"].get<std::string>();
    return std::nullopt;
}

result<void> compile_into(const std::vector<nlohmann::json>& entries, const user_folders& folders,
                          std::string_view app_identifier, std::vector<glob_pattern>& into) {
    for (const auto& entry : entries) {
        const auto text = pattern_text(entry);
        if (!text) return error{"invalid path scope entry: " + entry.dump()};
        // Either expansion may be absent and is then skipped; an unresolvable variable leaves the
        // entry with no pattern at all.
        for (const auto& expanded : {expand_path_pattern(*text, folders, app_identifier),
                                     real_folder_pattern(*text, folders, app_identifier)}) {
            if (!expanded) continue;
            auto pattern = glob_pattern::compile(*expanded, path_glob_options);
            // One pattern that does not compile fails the whole scope.
            if (!pattern) return pattern.failure();
            into.push_back(std::move(pattern).value());
        }
    }
    return {};
}

bool any_matches(const std::vector<glob_pattern>& patterns, std::string_view path) {
    for (const auto& p : patterns) {
        if (p.matches(path)) return true;
    }
    return false;
}

// "/a/b//" becomes "/a/b"; "/" stays "/".
std::string without_trailing_slash(std::string_view path) {
    std::string out(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace

result<path_scope> typed_path_scope(const scope& entries, const user_folders& folders,
                                    std::string_view app_identifier) {
    path_scope typed;
    if (auto done = compile_into(entries.allow, folders, app_identifier, typed.allow); !done) return done.failure();
    if (auto done = compile_into(entries.deny, folders, app_identifier, typed.deny); !done) return done.failure();
    return typed;
}

bool scopes_admit(const std::vector<const path_scope*>& scopes, std::string_view absolute_path) {
    for (const auto* s : scopes) {
        if (any_matches(s->deny, absolute_path)) return false;
    }
    for (const auto* s : scopes) {
        if (any_matches(s->allow, absolute_path)) return true;
    }
    return false;
}

// A picked path counts where it is named and where it really is.
void runtime_path_scope::allow_file(std::string_view path) {
    // Example: "/home/u/ln/f.txt", whose folder really is "/data/x", adds the literal
    // "/home/u/ln/f.txt" and "/data/x/f.txt". Only the folder is resolved, not the file. A name
    // with no slash, or directly under "/", gets only its named form.
    const std::string file = without_trailing_slash(path);
    add(glob_escape(file));
    const auto slash = file.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    if (const std::string real = real_form(file.substr(0, slash)); !real.empty())
        add(glob_escape((real == "/" ? "" : real) + file.substr(slash)));
}

void runtime_path_scope::allow_directory(std::string_view path, bool recursive) {
    const std::string named = without_trailing_slash(path);
    for (const std::string& form : {named, real_form(named)}) {
        if (form.empty()) continue;
        const std::string folder = glob_escape(form);
        add(folder);
        add((folder == "/" ? std::string() : folder) + (recursive ? "/**" : "/*"));
    }
}

path_scope runtime_path_scope::snapshot() const {
    // Several snapshots may copy at once; add's exclusive lock waits until they finish.
    std::shared_lock read(lock_);
    return scope_;
}

void runtime_path_scope::add(const std::string& pattern) {
    auto compiled = glob_pattern::compile(pattern, path_glob_options);
    if (!compiled) return;  // an escaped literal always compiles
    std::unique_lock write(lock_);
    scope_.allow.push_back(std::move(compiled).value());
}

}  // namespace hearth
