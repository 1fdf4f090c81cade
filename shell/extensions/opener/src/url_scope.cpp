/*
 * Compiles the opener's scope entries into glob rules and decides whether an address may be
 * opened. typed_url_scope runs every allow entry, then every deny entry, through rule_of and stops
 * at the first bad one. url_admitted checks deny rules first, then allow rules, and refuses
 * anything that no allow rule admits.
 */
#include "url_scope.hpp"

namespace hearth {
namespace {

// A bare string and an object with a string "url" both compile; an "app" that is not a string is
// ignored, leaving a rule for the default handler only. Any other entry fails with its JSON text.
result<url_rule> rule_of(const nlohmann::json& entry) {
    std::string text;
    std::optional<std::string> application;
    if (entry.is_string()) {
        text = entry.get<std::string>();
    } else if (entry.is_object() && entry.contains("url") && entry["url"].is_string()) {
        text = entry["url"].get<std::string>();
        if (entry.contains("app") && entry["app"].is_string()) application = entry["app"].get<std::string>();
    } else {
        return error{"invalid url scope entry: " + entry.dump()};
    }
    auto pattern = glob_pattern::compile(text);
    if (!pattern) return pattern.failure();
    return url_rule{std::move(pattern).value(), std::move(application)};
}

result<void> compile_into(const std::vector<nlohmann::json>& entries, std::vector<url_rule>& into) {
    for (const auto& entry : entries) {
        auto rule = rule_of(entry);
        if (!rule) return rule.failure();
        into.push_back(std::move(rule).value());
    }
    return {};
}

// Exact equality: a rule with no application admits only calls without "with", and a rule naming
// one admits only that same name.
bool application_holds(const url_rule& rule, const std::optional<std::string>& with) {
    return rule.application == with;
}

}  // namespace

result<url_scope> typed_url_scope(const scope& entries) {
    url_scope typed;
    // Allow entries compile first, so when both lists hold a bad entry the allow list's error is
    // the one reported.
    if (auto done = compile_into(entries.allow, typed.allow); !done) return done.failure();
    if (auto done = compile_into(entries.deny, typed.deny); !done) return done.failure();
    return typed;
}

bool url_admitted(const url_scope& scope, std::string_view url, const std::optional<std::string>& with) {
    // Deny rules win over any allow rule that also matches.
    for (const auto& rule : scope.deny) {
        if (rule.pattern.matches(url)) return false;
    }
    for (const auto& rule : scope.allow) {
        if (rule.pattern.matches(url) && application_holds(rule, with)) return true;
    }
    return false;
}

}  // namespace hearth
