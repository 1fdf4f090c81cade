#include "path_scope.hpp"

namespace hearth {
namespace {

std::optional<std::string> pattern_text(const nlohmann::json& entry) {
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) return entry["path"].get<std::string>();
    return std::nullopt;
}

result<void> compile_into(const std::vector<nlohmann::json>& entries, const user_folders& folders,
                          std::string_view app_identifier, std::vector<glob_pattern>& into) {
    for (const auto& entry : entries) {
        const auto text = pattern_text(entry);
        if (!text) return error{"invalid path scope entry: " + entry.dump()};
        const auto expanded = expand_path_pattern(*text, folders, app_identifier);
        if (!expanded) continue;
        auto pattern = glob_pattern::compile(*expanded, path_glob_options);
        if (!pattern) return pattern.failure();
        into.push_back(std::move(pattern).value());
    }
    return {};
}

bool any_matches(const std::vector<glob_pattern>& patterns, std::string_view path) {
    for (const auto& p : patterns) {
        if (p.matches(path)) return true;
    }
    return false;
}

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

void runtime_path_scope::allow_file(std::string_view path) { add(glob_escape(without_trailing_slash(path))); }

void runtime_path_scope::allow_directory(std::string_view path, bool recursive) {
    const std::string folder = glob_escape(without_trailing_slash(path));
    add(folder);
    add((folder == "/" ? std::string() : folder) + (recursive ? "/**" : "/*"));
}

path_scope runtime_path_scope::snapshot() const {
    std::shared_lock read(lock_);
    return scope_;
}

void runtime_path_scope::add(std::string pattern) {
    auto compiled = glob_pattern::compile(pattern, path_glob_options);
    if (!compiled) return;  // an escaped literal always compiles
    std::unique_lock write(lock_);
    scope_.allow.push_back(std::move(compiled).value());
}

}  // namespace hearth
