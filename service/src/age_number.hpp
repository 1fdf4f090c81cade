#pragma once
// Target ages as the page writes them ("27", "62.5") and as the service writes them back.
#include <optional>
#include <string>
#include <string_view>

namespace orvanta_service {

inline constexpr double lowest_age = 0;
inline constexpr double highest_age = 100;

// A decimal number within [lowest_age, highest_age], the whole text (surrounding blanks allowed).
std::optional<double> parse_age(std::string_view text);

// Shortest text that reads back as the same number, without a trailing ".0": 60, 62.5.
std::string format_age(double age);

}  // namespace orvanta_service
