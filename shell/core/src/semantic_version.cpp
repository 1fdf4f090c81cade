/*
 * Parses strict MAJOR.MINOR.PATCH text with optional pre-release and build parts into a
 * semantic_version, returning an error message that names the first rule broken. Build metadata
 * after '+' is split off first, then the pre-release after the first '-', and what is left must be
 * three numeric fields.
 */
#include "hearth/semantic_version.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <vector>

namespace hearth {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_identifier_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

// Always yields at least one part: "" gives one empty part and "1..2" gives "1", "", "2", which
// lets callers catch empty segments.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

result<std::uint64_t> numeric(std::string_view part, std::string_view what) {
    if (part.empty()) return error{"empty " + std::string(what) + " version number"};
    if (!all_digits(part)) return error{"invalid character in " + std::string(what) + " version number"};
    // "0" is allowed but "01" is not.
    if (part.size() > 1 && part[0] == '0')
        return error{"invalid leading zero in " + std::string(what) + " version number"};
    std::uint64_t value = 0;
    for (char c : part) {
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before multiplying so the value cannot wrap: with value 1844674407370955161,
        // digit 5 passes and reaches the 64-bit maximum, while digit 6 exceeds (max - 6) / 10 and
        // is rejected.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return error{"value of " + std::string(what) + " version number exceeds the largest number"};
        value = value * 10 + digit;
    }
    return value;
}

result<void> check_identifiers(std::string_view dotted, std::string_view what, bool numeric_without_zero) {
    for (std::string_view id : split(dotted, '.')) {
        if (id.empty()) return error{"empty identifier segment in " + std::string(what)};
        if (!std::all_of(id.begin(), id.end(), is_identifier_char))
            return error{"unexpected character in " + std::string(what)};
        // Only all-digit identifiers are held to the no-leading-zero rule, so "alpha.01" fails but
        // "0a1" passes; build metadata skips the rule entirely.
        if (numeric_without_zero && id.size() > 1 && id[0] == '0' && all_digits(id))
            return error{"invalid leading zero in " + std::string(what) + " identifier"};
    }
    return {};
}

}  // namespace

result<semantic_version> parse_semantic_version(std::string_view text) {
    if (text.empty()) return error{"empty string, expected a semver version"};
    semantic_version version;

    // Splitting on '+' first keeps a '-' inside build metadata, as in "1.0.0+build-5", from being
    // taken for a pre-release.
    auto plus = text.find('+');
    if (plus != std::string_view::npos) {
        std::string_view build = text.substr(plus + 1);
        if (auto ok = check_identifiers(build, "build metadata", false); !ok) return ok.failure();
        version.build_metadata = build;
        text = text.substr(0, plus);
    }
    auto dash = text.find('-');
    if (dash != std::string_view::npos) {
        std::string_view pre = text.substr(dash + 1);
        if (auto ok = check_identifiers(pre, "pre-release version", true); !ok) return ok.failure();
        version.pre_release = pre;
        text = text.substr(0, dash);
    }

    auto core = split(text, '.');
    if (core.size() != 3) return error{"expected MAJOR.MINOR.PATCH"};
    std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
    const char* names[] = {"major", "minor", "patch"};
    for (int i = 0; i < 3; ++i) {
        auto value = numeric(core[i], names[i]);
        if (!value) return value.failure();
        *fields[i] = value.value();
    }
    return version;
}

}  // namespace hearth
