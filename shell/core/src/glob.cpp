/*
 * Compiles glob patterns into tokens and matches text against them. Pattern and text are both
 * decoded from UTF-8 into code points, and stray bytes are kept as themselves. Matching passes
 * over the tokens once while tracking every text position the tokens so far can reach. There is no
 * backtracking, and the cost is tokens times text length. Options decide whether wildcards stop at
 * '/', whether ASCII letters fold case, and whether a wildcard may match a name's leading dot.
 */
#include "hearth/glob.hpp"

#include <cstdint>
#include <vector>

namespace hearth {
namespace {

constexpr char32_t separator = U'/';

enum class token_kind { literal, any_one, star, double_star, any_folders, char_class };

struct class_range {
    char32_t first, last;
};

struct token {
    token_kind kind = token_kind::literal;
    char32_t literal = 0;
    std::vector<class_range> ranges;  // char_class only
    bool negated = false;
};

// The shortest form only: an overlong sequence, a surrogate or a code point past U+10FFFF is not UTF-8.
bool is_shortest_form(char32_t code, int length) {
    // least[length] is the smallest code point that needs that many bytes. Index 0 is never used,
    // because only valid lengths reach here.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

// Text as code points; a byte that is not part of valid UTF-8 stands for itself.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. Continuation bytes and 0xF8 or above give 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        // An invalid sequence gives up only its lead byte and decoding resumes at the next byte,
        // so "\xC3(" yields 0xC3 and then '('.
        if (!valid || !is_shortest_form(code, length)) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

// Only ASCII A–Z fold; other letters compare exactly even when matching is case-insensitive.
char32_t fold(char32_t c, bool case_insensitive) {
    return case_insensitive && c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

result<std::vector<class_range>> read_class(const std::u32string& p, std::size_t& i, bool& negated) {
    // p[i] is just after '['.
    negated = i < p.size() && (p[i] == U'!' || p[i] == U'^');
    if (negated) ++i;
    std::vector<class_range> ranges;
    bool first = true;
    // A ']' first in the class is a member, so "[]a]" holds ']' and 'a'.
    while (i < p.size() && (p[i] != U']' || first)) {
        first = false;
        char32_t low = p[i++];
        char32_t high = low;
        // '-' forms a range only between two members. Before the closing ']' it is literal, so
        // "[a-]" holds 'a' and '-'.
        if (i + 1 < p.size() && p[i] == U'-' && p[i + 1] != U']') {
            high = p[i + 1];
            i += 2;
        }
        // A reversed range such as "[z-a]" is an error rather than an empty class.
        if (high < low) return error{"invalid range in glob pattern"};
        ranges.push_back({low, high});
    }
    if (i >= p.size()) return error{"unclosed character class in glob pattern"};
    ++i;  // the closing ']'
    return ranges;
}

}  // namespace

struct glob_pattern::program {
    std::vector<token> tokens;
    std::string ascii_prefix;  // the leading literal ASCII text: a quick refusal before matching
};

namespace {

std::string ascii_prefix_of(const std::vector<token>& tokens) {
    std::string prefix;
    for (const auto& t : tokens) {
        if (t.kind != token_kind::literal || t.literal >= 0x80) break;
        prefix += static_cast<char>(t.literal);
    }
    return prefix;
}

// Compared on raw bytes before decoding; the prefix is ASCII, so it agrees with the decoded match.
bool starts_with_prefix(std::string_view text, std::string_view prefix, bool case_insensitive) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (fold(static_cast<unsigned char>(text[i]), case_insensitive) !=
            fold(static_cast<unsigned char>(prefix[i]), case_insensitive))
            return false;
    }
    return true;
}

}  // namespace

result<glob_pattern> glob_pattern::compile(std::string_view pattern, glob_options options) {
    const std::u32string p = decode(pattern);
    auto compiled = std::make_shared<program>();
    for (std::size_t i = 0; i < p.size();) {
        token t;
        const char32_t c = p[i];
        if (c == U'*') {
            std::size_t run = 0;
            while (i < p.size() && p[i] == U'*') ++run, ++i;
            // Three or more stars in a row are refused.
            if (run > 2)
                return error{"invalid glob pattern \"" + std::string(pattern) + "\": more than two '*' in a row"};
            const bool at_step_start = i == run || p[i - run - 1] == separator;
            if (run == 2 && options.literal_separator && at_step_start && i < p.size() && p[i] == separator) {
                t.kind = token_kind::any_folders;  // "**/": no folder or any folders
                ++i;
            } else {
                t.kind = run == 2 ? token_kind::double_star : token_kind::star;
            }
        } else if (c == U'?') {
            t.kind = token_kind::any_one;
            ++i;
        } else if (c == U'[') {
            ++i;
            auto ranges = read_class(p, i, t.negated);
            if (!ranges)
                return error{"invalid glob pattern \"" + std::string(pattern) + "\": " + ranges.failure().message};
            t.kind = token_kind::char_class;
            t.ranges = std::move(ranges).value();
        } else {
            // A backslash is an ordinary literal here; glob_escape brackets special characters
            // instead.
            t.literal = c;
            ++i;
        }
        compiled->tokens.push_back(std::move(t));
    }
    compiled->ascii_prefix = ascii_prefix_of(compiled->tokens);
    glob_pattern out;
    out.text_ = std::string(pattern);
    out.options_ = options;
    out.program_ = std::move(compiled);
    return out;
}

bool glob_pattern::matches(std::string_view text_bytes) const {
    // A pattern without a program, such as a default-constructed one, matches nothing.
    if (!program_) return false;
    if (!starts_with_prefix(text_bytes, program_->ascii_prefix, options_.case_insensitive)) return false;
    const std::u32string text = decode(text_bytes);
    const auto& tokens = program_->tokens;
    const bool ci = options_.case_insensitive;
    const std::size_t n = text.size();

    auto starts_name = [&](std::size_t at) { return at == 0 || text[at - 1] == separator; };
    // A hidden name's leading dot is matched only by a literal dot unless dot_matches_star.
    auto hidden_dot = [&](std::size_t at) { return !options_.dot_matches_star && text[at] == U'.' && starts_name(at); };
    // A character is in the class if it, or its folded form against folded bounds, lies in a
    // range; negation then inverts the result. With case folding, "[A-Z]" accepts 'q'.
    auto in_class = [&](const token& t, char32_t c) {
        const char32_t folded = fold(c, ci);
        bool hit = false;
        for (const auto& r : t.ranges) {
            hit = hit || (c >= r.first && c <= r.last) || (folded >= fold(r.first, ci) && folded <= fold(r.last, ci));
        }
        return hit != t.negated;
    };
    // Wildcards never take a hidden dot, and under literal_separator never take '/'; a literal
    // still matches either.
    auto single = [&](const token& t, std::size_t at) {
        const char32_t c = text[at];
        switch (t.kind) {
            case token_kind::literal: return fold(c, ci) == fold(t.literal, ci);
            case token_kind::any_one: return !(options_.literal_separator && c == separator) && !hidden_dot(at);
            case token_kind::char_class:
                return !(options_.literal_separator && c == separator) && !hidden_dot(at) && in_class(t, c);
            default: return false;
        }
    };

    // reach[j]: the tokens so far can consume exactly text[0, j).
    std::vector<char> reach(n + 1, 0), next(n + 1, 0);
    // Only position 0 is reachable before any token.
    reach[0] = 1;
    for (const token& t : tokens) {
        std::fill(next.begin(), next.end(), 0);
        switch (t.kind) {
            case token_kind::star:
            case token_kind::double_star: {
                // Without literal_separator a single star crosses '/' just like a double star.
                const bool crosses = t.kind == token_kind::double_star || !options_.literal_separator;
                bool open = false;
                // A star carries every reachable position forward while each character it passes
                // is consumable. So after 'a', "a*" on "abc" reaches 1, 2 and 3.
                for (std::size_t j = 0; j <= n; ++j) {
                    if (reach[j]) open = true;
                    if (open) next[j] = 1;
                    // A hidden dot also ends the run, so "*" does not match ".env" but ".*" does.
                    const bool consumable = j < n && !(!crosses && text[j] == separator) && !hidden_dot(j);
                    if (!consumable) open = false;
                }
                break;
            }
            case token_kind::any_folders: {
                // Empty, or any run that ends with a separator.
                bool open = false;
                for (std::size_t j = 0; j <= n; ++j) {
                    if (reach[j]) {
                        next[j] = 1;
                        open = true;
                    }
                    // Each separator after a reachable point adds a position just past it, so from
                    // 0 on "x/y/a" this reaches 0, 2 and 4.
                    if (j < n && open && text[j] == separator) next[j + 1] = 1;
                }
                break;
            }
            default:
                // Single-character tokens move each reachable position one step when the character
                // matches.
                for (std::size_t j = 0; j < n; ++j) {
                    if (reach[j] && single(t, j)) next[j + 1] = 1;
                }
        }
        reach.swap(next);
    }
    // A match needs the tokens together to consume the whole text.
    return reach[n] != 0;
}

// Brackets '*', '?', '[' and ']' so a literal compiles as itself. "a*b" becomes "a[*]b", and ']'
// becomes "[]]", which read_class takes as a one-member class.
std::string glob_escape(std::string_view literal) {
    std::string out;
    out.reserve(literal.size());
    for (const char c : literal) {
        if (c == '*' || c == '?' || c == '[' || c == ']') {
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace hearth
