/*
 * Turns the argument list into service options or an error text, and picks a per-user data folder
 * when --data is not given. Parsing stops at the first bad argument.
 */
#include "command_line.hpp"

#include <charconv>
#include <cstdlib>

namespace orvanta_service {
namespace {

// The whole text must be a decimal number in 0..65535: "80x" fails the end check, while "-1" and
// "70000" fail the range check.
bool read_port(const std::string& text, int& port) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  return error == std::errc{} && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

}  // namespace

std::filesystem::path default_data_dir() {
  // An environment variable set to the empty string counts as unset.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    return std::filesystem::path(state) / "orvanta-service";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "state" / "orvanta-service";
  }
  return "orvanta-service-data";
}

// Options may repeat, with the last value winning. The word after --port or --data is always taken
// as its value, even if it looks like an option.
std::variant<service_options, std::string> parse_command_line(const std::vector<std::string>& args) {
  service_options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (arg == "--port") {
      if (!has_value || !read_port(args[++i], options.port)) return "--port needs a number from 0 to 65535";
    } else if (arg == "--data") {
      if (!has_value || args[i + 1].empty()) return "--data needs a folder";
      options.data_dir = args[++i];
    } else if (arg == "--faults") {
      options.faults = true;
    } else if (arg == "--log") {
      options.log_requests = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      return "unknown argument: " + arg;
    }
  }
  // The default is filled in only after the loop, so --data anywhere in the list takes precedence.
  if (options.data_dir.empty()) options.data_dir = default_data_dir();
  return options;
}

}  // namespace orvanta_service
