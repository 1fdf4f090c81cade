/*
 * Turns a capability grant into an access list. Each permission name in the grant is expanded
 * through the manifests, their named sets and their default sets into the single permissions it
 * reaches. Each allowed or denied command of those permissions becomes one entry per execution
 * context under a "plugin:extension|command" key, and each entry carries the grant's window and
 * webview patterns. A scoped permission with commands gets a numbered scope tied to its entries,
 * while a scoped permission without commands adds to its extension's global scope. The manifest
 * set is handed on to the resulting access list.
 */
#include "hearth/capability.hpp"

namespace hearth {
namespace {

constexpr std::string_view core_prefix = "core:";
// expand_in fails once depth exceeds this, so a set cycle ends in an error instead of unbounded
// recursion. Depth is 0 at the name the grant lists and grows by one per set member.
constexpr int deepest_nesting = 16;  // sets inside sets; deeper means a cycle

using command_table = std::map<std::string, std::vector<allowed_command>, std::less<>>;

struct name_parts {
    std::string_view manifest_key;
    std::string_view identifier;
};

// Splits at the last colon, so a manifest key may itself contain colons: "core:window:default"
// gives manifest "core:window" and identifier "default". A name with no colon is an error.
result<name_parts> split_full_name(std::string_view full_name) {
    const auto colon = full_name.rfind(':');
    if (colon == std::string_view::npos) return error{"permission name without a manifest: " + std::string(full_name)};
    return name_parts{full_name.substr(0, colon), full_name.substr(colon + 1)};
}

// Declared ahead because expand_set and expand_in recurse into each other.
result<void> expand_in(const manifest_set& manifests, std::string_view manifest_key, std::string_view identifier,
                       int depth, std::vector<reached_permission>& out);

result<void> expand_set(const manifest_set& manifests, std::string_view manifest_key, const permission_set& set,
                        int depth, std::vector<reached_permission>& out) {
    // A member without a colon is looked up in the set's own manifest, and a member with one names
    // its manifest explicitly. The first failing member stops expansion, and what was already
    // appended stays in out.
    for (const auto& member : set.members) {
        result<void> step;
        if (member.find(':') == std::string::npos) {
            step = expand_in(manifests, manifest_key, member, depth + 1, out);
        } else {
            auto parts = split_full_name(member);
            // split_full_name cannot fail here because the member was just found to contain a
            // colon.
            step = expand_in(manifests, parts.value().manifest_key, parts.value().identifier, depth + 1, out);
        }
        if (!step) return step;
    }
    return {};
}

// Resolves a name in this order. The identifier "default" expands the manifest's default set, then
// a plain permission is appended, then a named set is expanded. A name that is both a permission
// and a set resolves as the permission.
result<void> expand_in(const manifest_set& manifests, std::string_view manifest_key, std::string_view identifier,
                       int depth, std::vector<reached_permission>& out) {
    const std::string full_name = std::string(manifest_key) + ":" + std::string(identifier);
    if (depth > deepest_nesting) return error{"permission sets nested too deeply at " + full_name};
    const auto manifest = manifests.find(manifest_key);
    if (manifest == manifests.end()) return error{"unknown permission manifest: " + std::string(manifest_key)};
    const permission_manifest& m = manifest->second;
    if (identifier == "default") {
        if (!m.default_set) return error{"unknown permission: " + full_name};
        return expand_set(manifests, manifest_key, *m.default_set, depth, out);
    }
    if (const auto p = m.permissions.find(identifier); p != m.permissions.end()) {
        // Duplicates are kept: a permission reached through two sets is appended twice.
        out.push_back({std::string(manifest_key), &p->second});
        return {};
    }
    if (const auto s = m.permission_sets.find(identifier); s != m.permission_sets.end()) {
        return expand_set(manifests, manifest_key, s->second, depth, out);
    }
    return error{"unknown permission: " + full_name};
}

// The label patterns and contexts every entry of this capability carries.
struct entry_template {
    std::vector<execution_context> contexts;
    std::vector<std::string> windows, webviews;
};

// Compiles each text in order; the first text that fails returns its error and nothing else.
result<std::vector<glob_pattern>> compile_all(const std::vector<std::string>& texts) {
    std::vector<glob_pattern> out;
    for (const auto& text : texts) {
        auto pattern = glob_pattern::compile(text);
        if (!pattern) return pattern.failure();
        out.push_back(std::move(pattern).value());
    }
    return out;
}

// One entry per execution context, each with patterns compiled for it alone.
result<void> add_entries(command_table& table, const std::string& key, const entry_template& shape,
                         std::optional<std::uint64_t> scope_id) {
    // Patterns are compiled again for every context so that each entry receives its own moved
    // vectors. A grant that is neither local nor has remote URLs has no contexts and adds no
    // entries at all.
    for (const auto& context : shape.contexts) {
        auto windows = compile_all(shape.windows);
        if (!windows) return windows.failure();
        auto webviews = compile_all(shape.webviews);
        if (!webviews) return webviews.failure();
        table[key].push_back(
            allowed_command{context, std::move(windows).value(), std::move(webviews).value(), scope_id});
    }
    return {};
}

// Copies whichever of the allow and deny scopes are present; an absent one stays empty.
scope scope_of(const permission& p) {
    scope s;
    if (p.allow_scope) s.allow = *p.allow_scope;
    if (p.deny_scope) s.deny = *p.deny_scope;
    return s;
}

// A scope counts only if it has at least one item, so present but empty scopes do not count.
bool carries_scope(const permission& p) {
    return (p.allow_scope && !p.allow_scope->empty()) || (p.deny_scope && !p.deny_scope->empty());
}

void append_scope(scope& into, const scope& more) {
    into.allow.insert(into.allow.end(), more.allow.begin(), more.allow.end());
    into.deny.insert(into.deny.end(), more.deny.begin(), more.deny.end());
}

// For example, extension "fs" and command "read" give "plugin:fs|read".
std::string command_key(std::string_view extension, std::string_view command) {
    return "plugin:" + std::string(extension) + "|" + std::string(command);
}

}  // namespace

// Only a leading "core:" is stripped: "core:window" gives "window", and "fs" is returned
// unchanged.
std::string_view extension_of_manifest(std::string_view manifest_key) {
    return manifest_key.starts_with(core_prefix) ? manifest_key.substr(core_prefix.size()) : manifest_key;
}

// Expands one full name starting at depth 0. Any failure discards the partial list.
result<std::vector<reached_permission>> expand_permission_name(const manifest_set& manifests,
                                                               std::string_view full_name) {
    auto parts = split_full_name(full_name);
    if (!parts) return parts.failure();
    std::vector<reached_permission> out;
    auto done = expand_in(manifests, parts.value().manifest_key, parts.value().identifier, 0, out);
    if (!done) return done.failure();
    return out;
}

result<std::shared_ptr<const access_list>> resolve_capability(std::shared_ptr<const manifest_set> manifests,
                                                              const capability& grant) {
    // Local use adds one context with no URL, and each remote URL adds one more. A local grant
    // with two URLs therefore makes three entries per command.
    entry_template shape{{}, grant.windows, grant.webviews};
    if (grant.local) shape.contexts.push_back({execution_context_kind::local, {}});
    for (const auto& url : grant.remote_urls) shape.contexts.push_back({execution_context_kind::remote, url});

    command_table allow_table, deny_table;
    std::map<std::uint64_t, scope> command_scopes;
    std::map<std::string, scope, std::less<>> global_scopes;
    // Scope ids start at 1, and each scoped permission that has commands takes the next one.
    std::uint64_t next_scope_id = 1;

    for (const auto& name : grant.permissions) {
        auto reached = expand_permission_name(*manifests, name);
        if (!reached) return reached.failure();
        for (const auto& [manifest_key, p] : reached.value()) {
            const auto extension = extension_of_manifest(manifest_key);
            const bool has_commands = !p->allow_commands.empty() || !p->deny_commands.empty();
            std::optional<std::uint64_t> scope_id;
            // A scoped permission with commands ties its scope to exactly those entries by id. A
            // scoped permission without commands widens its extension's global scope instead. An
            // unscoped permission does neither, and its entries carry no scope id.
            if (carries_scope(*p) && has_commands) {
                scope_id = next_scope_id++;
                command_scopes.emplace(*scope_id, scope_of(*p));
            } else if (carries_scope(*p)) {
                append_scope(global_scopes[std::string(extension)], scope_of(*p));
            }
            for (const auto& command : p->allow_commands) {
                if (auto added = add_entries(allow_table, command_key(extension, command), shape, scope_id); !added)
                    return added.failure();
            }
            for (const auto& command : p->deny_commands) {
                if (auto added = add_entries(deny_table, command_key(extension, command), shape, scope_id); !added)
                    return added.failure();
            }
        }
    }
    return std::make_shared<const access_list>(std::move(manifests), std::move(allow_table), std::move(deny_table),
                                               std::move(command_scopes), std::move(global_scopes), false);
}

}  // namespace hearth
