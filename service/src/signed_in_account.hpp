#pragma once
// The account whose bearer token a request carries.
#include "service_store.hpp"

#include <httplib.h>

#include <optional>

namespace orvanta_service {

std::optional<account> signed_in_account(const httplib::Request& req, service_store& store);

// Answers 401 {"detail": "Unauthorized"} when there is none.
std::optional<account> require_account(const httplib::Request& req, httplib::Response& res, service_store& store);

}  // namespace orvanta_service
