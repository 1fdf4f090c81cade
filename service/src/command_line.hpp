#pragma once
// orvanta-service [--port N] [--data DIR] [--faults] [--log]
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace orvanta_service {

inline constexpr int default_port = 8765;
inline constexpr const char* usage_text = "usage: orvanta-service [--port N] [--data DIR] [--faults] [--log]";

struct service_options {
  int port = default_port;  // 0: any free port
  std::filesystem::path data_dir;
  bool faults = false;
  bool log_requests = false;  // a line on standard output for every answer
  bool help = false;
};

// The options, or the text of what is wrong with the arguments.
std::variant<service_options, std::string> parse_command_line(const std::vector<std::string>& args);

// $XDG_STATE_HOME/orvanta-service, else ~/.local/state/orvanta-service, else ./orvanta-service-data.
std::filesystem::path default_data_dir();

}  // namespace orvanta_service
