#pragma once
// The request log (--log): a line on standard output for every answer, preflights and refusals included.
#include <httplib.h>

#include <chrono>
#include <string>

namespace orvanta_service {

// "23:51:37.892 port 51234 POST /create-checkout-session 200": the time (UTC) the answer went out,
// the client's port (one per connection), the method, the path without its query, the status.
std::string request_log_line(std::chrono::system_clock::time_point at, const httplib::Request& req,
                             const httplib::Response& res);

// Writes the line for this answer, whole, and flushes it.
void log_request(const httplib::Request& req, const httplib::Response& res);

}  // namespace orvanta_service
