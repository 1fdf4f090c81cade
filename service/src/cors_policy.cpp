/*
 * Decides which cross-origin headers an answer carries, comparing the request's Origin header
 * exactly with page_origin; a missing header reads as empty and matches nothing.
 */
#include "cors_policy.hpp"

namespace orvanta_service {

bool is_image_path(std::string_view path) { return path.starts_with("/images/"); }

void add_cors_headers(const httplib::Request& req, httplib::Response& res) {
  // Set on every answer because the grant depends on Origin, so caches must not reuse one origin's
  // answer for another.
  res.set_header("Vary", "Origin");
  if (is_image_path(req.path)) {
    res.set_header("Access-Control-Allow-Origin", "*");
    return;
  }
  if (req.get_header_value("Origin") != page_origin) return;
  res.set_header("Access-Control-Allow-Origin", std::string(page_origin));
}

void answer_preflight(const httplib::Request& req, httplib::Response& res) {
  // The preflight is always 204. An origin without a grant simply gets no Allow headers, and the
  // browser then refuses the real request.
  res.status = 204;
  bool granted = is_image_path(req.path) || req.get_header_value("Origin") == page_origin;
  if (!granted) return;
  res.set_header("Access-Control-Allow-Methods", allowed_methods);
  res.set_header("Access-Control-Allow-Headers", allowed_headers);
  res.set_header("Access-Control-Max-Age", preflight_max_age);
}

}  // namespace orvanta_service
