/*
 * Shared helpers for writing JSON answers and for reading request bodies, form parts and the
 * bearer token.
 */
#include "http_answers.hpp"

namespace orvanta_service {

void answer_json(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  // Invalid UTF-8 in strings is replaced rather than making dump throw.
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void answer_detail(httplib::Response& res, int status, std::string_view detail, std::string_view code) {
  nlohmann::json body{{"detail", detail}};
  if (!code.empty()) body["code"] = code;
  answer_json(res, status, body);
}

std::optional<std::string> form_field(const httplib::Request& req, const std::string& name) {
  if (!req.has_file(name)) return std::nullopt;
  return req.get_file_value(name).content;
}

std::optional<nlohmann::json> json_object_body(const httplib::Request& req) {
  // Parsing without exceptions yields a discarded value for bad JSON; arrays and scalars are
  // rejected as well.
  auto body = nlohmann::json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

std::string bearer_token(const httplib::Request& req) {
  constexpr std::string_view scheme = "Bearer ";
  auto header = req.get_header_value("Authorization");
  // The scheme is matched case-sensitively together with its space. A header that is exactly
  // "Bearer " gives an empty token, as does a missing header.
  if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0) return {};
  return header.substr(scheme.size());
}

}  // namespace orvanta_service
