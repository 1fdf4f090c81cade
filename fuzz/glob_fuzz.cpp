// The glob matcher: "<flags byte><pattern>\n<text>". An escaped text always matches itself; for
// plain ASCII under the case-sensitive options the answer is checked against a simple
// backtracking matcher written from the syntax.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "hearth/glob.hpp"

namespace {

using orvanta::fuzz::expect;

hearth::glob_options options_of(std::uint8_t flags) {
    return {.case_insensitive = (flags & 1) != 0,
            .literal_separator = (flags & 2) != 0,
            .dot_matches_star = (flags & 4) == 0};
}

bool is_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The reference: the pattern read piece by piece while matching, remembered per position pair.
class reference_matcher {
public:
    reference_matcher(std::string_view pattern, std::string_view text, bool literal_separator)
        : p_(pattern), t_(text), literal_separator_(literal_separator) {}

    std::optional<bool> matches() { return at(0, 0); }

private:
    struct class_piece {
        bool negated = false;
        std::vector<std::pair<char, char>> ranges;
        std::size_t end = 0;  // just past the ']'
    };

    // Reads "[...]" at i; none when it is not closed or a range runs backwards.
    std::optional<class_piece> read_class(std::size_t i) const {
        class_piece piece;
        ++i;
        if (i < p_.size() && (p_[i] == '!' || p_[i] == '^')) piece.negated = true, ++i;
        bool first = true;
        while (i < p_.size() && (p_[i] != ']' || first)) {
            first = false;
            char low = p_[i++], high = low;
            if (i + 1 < p_.size() && p_[i] == '-' && p_[i + 1] != ']') high = p_[i + 1], i += 2;
            if (high < low) return std::nullopt;
            piece.ranges.emplace_back(low, high);
        }
        if (i >= p_.size()) return std::nullopt;
        piece.end = i + 1;
        return piece;
    }

    // none: the pattern is not valid. Each (piece, text position) pair is worked out once.
    std::optional<bool> at(std::size_t pi, std::size_t ti) { return remembered(pi, ti, false); }
    // "**/" at pi, having taken text up to ti: a run that ends with a separator must follow.
    std::optional<bool> folders_from(std::size_t pi, std::size_t ti) { return remembered(pi, ti, true); }

    std::optional<bool> remembered(std::size_t pi, std::size_t ti, bool in_folders) {
        std::int8_t& known = memo_[(in_folders ? 1 : 0) + 2 * (pi * (t_.size() + 1) + ti)];
        if (known != unknown) return known == invalid ? std::nullopt : std::optional<bool>(known == 1);
        const auto answer = in_folders ? folders_step(pi, ti) : step(pi, ti);
        known = !answer ? invalid : *answer ? 1 : 0;
        return answer;
    }

    std::optional<bool> folders_step(std::size_t pi, std::size_t ti) {
        const std::size_t after = pi + 3;  // past "**/"
        if (ti == t_.size()) return false;
        if (t_[ti] == '/') {
            auto rest = at(after, ti + 1);
            if (!rest || *rest) return rest;
        }
        return folders_from(pi, ti + 1);
    }

    std::optional<bool> step(std::size_t pi, std::size_t ti) {
        if (pi == p_.size()) return ti == t_.size();
        const char c = p_[pi];
        if (c == '*') {
            std::size_t run = 0;
            while (pi + run < p_.size() && p_[pi + run] == '*') ++run;
            if (run > 2) return std::nullopt;
            const std::size_t after = pi + run;
            const bool step_start = pi == 0 || p_[pi - 1] == '/';
            if (run == 2 && literal_separator_ && step_start && after < p_.size() && p_[after] == '/') {
                // "**/": no folder, or any run that ends with a separator
                auto none = at(after + 1, ti);
                if (!none || *none) return none;
                return folders_from(pi, ti);
            }
            const bool crosses = run == 2 || !literal_separator_;
            // Nothing more, or one more character and the same star again.
            auto rest = at(after, ti);
            if (!rest || *rest) return rest;
            if (ti == t_.size() || (!crosses && t_[ti] == '/')) return false;
            return at(pi, ti + 1);
        }
        if (c == '[') {
            auto piece = read_class(pi);
            if (!piece) return std::nullopt;
            auto rest = at(piece->end, std::min(ti + 1, t_.size()));  // the rest must be valid even when this fails
            if (!rest) return std::nullopt;
            if (ti == t_.size() || (literal_separator_ && t_[ti] == '/')) return false;
            bool in = false;
            for (auto [low, high] : piece->ranges) in = in || (t_[ti] >= low && t_[ti] <= high);
            return (in != piece->negated) && *rest;
        }
        auto rest = ti < t_.size() ? at(pi + 1, ti + 1) : at(pi + 1, ti);
        if (!rest) return std::nullopt;
        if (ti == t_.size()) return false;
        if (c == '?') return !(literal_separator_ && t_[ti] == '/') && *rest;
        return t_[ti] == c && *rest;
    }

    static constexpr std::int8_t unknown = -1, invalid = 2;
    std::string_view p_, t_;
    bool literal_separator_;
    std::vector<std::int8_t> memo_ = std::vector<std::int8_t>(2 * (p_.size() + 1) * (t_.size() + 1), unknown);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const hearth::glob_options options = options_of(data[0]);
    orvanta::fuzz::line_reader input(data + 1, size - 1);
    const std::string_view pattern = input.next_line();
    const std::string_view text = input.rest();

    // The matcher's time grows with pattern times text: a short text shows the property as well.
    const std::string_view literal = text.substr(0, 512);
    auto escaped = hearth::glob_pattern::compile(hearth::glob_escape(literal), options);
    expect(escaped.ok(), "an escaped text does not compile");
    expect(escaped.value().matches(literal), "an escaped text does not match itself", literal);

    auto compiled = hearth::glob_pattern::compile(pattern, options);
    if (!compiled) return 0;
    const bool answer = compiled.value().matches(text);
    if (options.case_insensitive || !options.dot_matches_star || !is_ascii(pattern) || !is_ascii(text)) return 0;
    const auto expected = reference_matcher(pattern, text, options.literal_separator).matches();
    expect(expected.has_value(), "a pattern compiled that the syntax refuses", pattern);
    expect(answer == *expected, answer ? "matched where the syntax says no" : "missed a match", pattern);
    return 0;
}
