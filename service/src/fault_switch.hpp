#pragma once
// Faults injected for tests (only when the service runs with --faults): slow answers, 500 with "error",
// HTML bodies, 402 without a body, and checkout credits held back until confirmation. One setting at a
// time, replaced whole by each POST /__faults.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orvanta_service {

enum class fault_mode { none, slow, error500, html, empty402 };

struct fault_settings {
  fault_mode mode = fault_mode::none;
  std::chrono::milliseconds delay{0};
  std::vector<std::string> paths;  // empty: every endpoint; "/x/" also matches what lies below it
  int html_status = 502;
  bool defer_checkout_credits = false;  // "Pay" only marks the session paid; confirmation adds the credits
};

inline constexpr const char* fault_switch_path = "/__faults";

inline constexpr std::chrono::milliseconds maximum_fault_delay{60000};

// None when the body is not an object with a known mode and well-formed optional keys.
std::optional<fault_settings> parse_fault_settings(const nlohmann::json& body);
nlohmann::json describe_fault_settings(const fault_settings& settings);

bool fault_applies_to(const fault_settings& settings, const std::string& path);

class fault_switch {
 public:
  void set(fault_settings settings);
  fault_settings current();

  // Runs before routing: waits, then answers in place of the endpoint or lets it answer.
  httplib::Server::HandlerResponse intercept(const httplib::Request& req, httplib::Response& res);

 private:
  std::mutex mutex_;
  fault_settings settings_;
};

}  // namespace orvanta_service
