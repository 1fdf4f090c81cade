#pragma once
// Cross-origin grants: the page's origin may call every endpoint (preflights included); images may be
// read by anyone without credentials; no other origin is granted anything.
#include <httplib.h>

#include <string_view>

namespace orvanta_service {

inline constexpr std::string_view page_origin = "app://localhost";
inline constexpr const char* allowed_methods = "GET, POST, OPTIONS";
inline constexpr const char* allowed_headers = "Authorization, Content-Type";
inline constexpr const char* preflight_max_age = "600";

bool is_image_path(std::string_view path);

// Adds the grant headers that the request's origin and path earn; called for every answer.
void add_cors_headers(const httplib::Request& req, httplib::Response& res);

// The answer to an OPTIONS preflight.
void answer_preflight(const httplib::Request& req, httplib::Response& res);

}  // namespace orvanta_service
