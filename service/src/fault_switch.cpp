/*
 * Parses, describes and applies the injected-fault setting. parse_fault_settings turns a POST body
 * into fault_settings, and fault_switch keeps the one current setting under a mutex. intercept,
 * run before routing, takes a copy and asks fault_applies_to whether to delay and answer in the
 * endpoint's place. describe_fault_settings writes the setting back under the same key names the
 * parser reads.
 */
#include "fault_switch.hpp"

#include "http_answers.hpp"
#include "service_texts.hpp"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

namespace orvanta_service {
namespace {

// One table serves both directions: text to mode when parsing, mode to text when describing.
constexpr std::array<std::pair<const char*, fault_mode>, 5> mode_names{{
    {"none", fault_mode::none},
    {"slow", fault_mode::slow},
    {"error500", fault_mode::error500},
    {"html", fault_mode::html},
    {"empty402", fault_mode::empty402},
}};

std::optional<fault_mode> mode_named(const std::string& name) {
  for (auto [text, mode] : mode_names) {
    if (name == text) return mode;
  }
  return std::nullopt;
}

const char* name_of(fault_mode mode) {
  for (auto [text, m] : mode_names) {
    if (m == mode) return text;
  }
  return "none";
}

bool is_whole_number(const nlohmann::json& value, long low, long high) {
  if (!value.is_number_integer()) return false;
  auto n = value.get<long>();
  return n >= low && n <= high;
}

}  // namespace

// Absent keys keep their defaults: no delay, every path, status 502 and credits not held back.
// Keys not named here are ignored. Example: {"mode":"slow","delay_ms":2000} delays every endpoint
// except the switch itself by two seconds.
std::optional<fault_settings> parse_fault_settings(const nlohmann::json& body) {
  if (!body.is_object() || !body.contains("mode") || !body["mode"].is_string()) return std::nullopt;
  auto mode = mode_named(body["mode"].get<std::string>());
  if (!mode) return std::nullopt;
  fault_settings settings;
  settings.mode = *mode;
  if (body.contains("delay_ms")) {
    if (!is_whole_number(body["delay_ms"], 0, maximum_fault_delay.count())) return std::nullopt;
    settings.delay = std::chrono::milliseconds(body["delay_ms"].get<long>());
  }
  if (body.contains("paths")) {
    if (!body["paths"].is_array()) return std::nullopt;
    for (const auto& path : body["paths"]) {
      if (!path.is_string()) return std::nullopt;
      settings.paths.push_back(path.get<std::string>());
    }
  }
  if (body.contains("status")) {
    if (!is_whole_number(body["status"], 200, 599)) return std::nullopt;
    settings.html_status = body["status"].get<int>();
  }
  if (body.contains("defer_checkout_credits")) {
    if (!body["defer_checkout_credits"].is_boolean()) return std::nullopt;
    settings.defer_checkout_credits = body["defer_checkout_credits"].get<bool>();
  }
  return settings;
}

nlohmann::json describe_fault_settings(const fault_settings& settings) {
  return {{"mode", name_of(settings.mode)},
          {"delay_ms", settings.delay.count()},
          {"paths", settings.paths},
          {"status", settings.html_status},
          {"defer_checkout_credits", settings.defer_checkout_credits}};
}

// The switch's own path is exempt, so a fault can always be turned off. An entry ending in '/'
// matches by prefix: "/images/" matches "/images/abc.png", while "/images" matches only itself.
bool fault_applies_to(const fault_settings& settings, const std::string& path) {
  if (settings.mode == fault_mode::none || path == fault_switch_path) return false;
  if (settings.paths.empty()) return true;
  return std::any_of(settings.paths.begin(), settings.paths.end(), [&path](const std::string& entry) {
    return path == entry || (entry.ends_with('/') && path.starts_with(entry));
  });
}

void fault_switch::set(fault_settings settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

// Returns a copy, so a caller keeps one consistent setting even if a POST replaces it meanwhile.
fault_settings fault_switch::current() {
  std::lock_guard lock(mutex_);
  return settings_;
}

httplib::Server::HandlerResponse fault_switch::intercept(const httplib::Request& req, httplib::Response& res) {
  using handled = httplib::Server::HandlerResponse;
  // Preflights are never faulted, so the CORS grant still reaches the browser.
  if (req.method == "OPTIONS") return handled::Unhandled;
  auto settings = current();
  if (!fault_applies_to(settings, req.path)) return handled::Unhandled;
  // Every mode that applies waits first. For slow the wait is the whole fault, after which the
  // endpoint answers as usual.
  std::this_thread::sleep_for(settings.delay);
  switch (settings.mode) {
    case fault_mode::error500: answer_json(res, 500, {{"error", texts::injected_error}}); return handled::Handled;
    case fault_mode::html:
      res.status = settings.html_status;
      res.set_content(texts::injected_html, "text/html; charset=utf-8");
      return handled::Handled;
    // 402 with no body at all.
    case fault_mode::empty402: res.status = 402; return handled::Handled;
    case fault_mode::none:
    case fault_mode::slow: break;
  }
  return handled::Unhandled;
}

}  // namespace orvanta_service
