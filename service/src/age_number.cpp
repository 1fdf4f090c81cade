/*
 * parse_age trims blanks, refuses a leading "+", and needs from_chars to read the whole rest as a
 * finite number from 0 to 100. format_age prints the shortest text that reads back the same, via
 * to_chars.
 */
#include "age_number.hpp"

#include <charconv>
#include <cmath>

namespace orvanta_service {
namespace {

std::string_view trim_blanks(std::string_view text) {
  auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<double> parse_age(std::string_view text) {
  text = trim_blanks(text);
  if (text.empty() || text.front() == '+') return std::nullopt;
  double age = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // from_chars also reads "inf" and "nan"; isfinite drops them, as nan would slip past both range
  // comparisons.
  if (!std::isfinite(age) || age < lowest_age || age > highest_age) return std::nullopt;
  return age;
}

std::string format_age(double age) {
  if (age == 0) return "0";  // also -0
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, age);
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

}  // namespace orvanta_service
