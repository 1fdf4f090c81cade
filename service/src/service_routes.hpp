#pragma once
// The endpoint groups, each registered on the server by its own file.
#include "service_context.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace orvanta_service {

void add_account_routes(httplib::Server& server, service_context& context);   // /register, /login, /me
void add_age_route(httplib::Server& server, service_context& context);        // /age
void add_image_route(httplib::Server& server, service_context& context);      // /images/<id>.png
void add_checkout_routes(httplib::Server& server, service_context& context);  // checkout and confirmation
void add_fault_routes(httplib::Server& server, fault_switch& faults);         // /__faults

nlohmann::json user_json(const account& profile);

}  // namespace orvanta_service
