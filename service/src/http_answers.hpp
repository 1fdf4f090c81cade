#pragma once
// Writing answers and reading requests the way every endpoint does it.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace orvanta_service {

void answer_json(httplib::Response& res, int status, const nlohmann::json& body);

// {"detail": text}, plus "code" when one is given.
void answer_detail(httplib::Response& res, int status, std::string_view detail, std::string_view code = {});

// A multipart part's content (fields never come from the query).
std::optional<std::string> form_field(const httplib::Request& req, const std::string& name);

// The body as a JSON object, or none.
std::optional<nlohmann::json> json_object_body(const httplib::Request& req);

// The token of an "Authorization: Bearer <token>" header, or empty.
std::string bearer_token(const httplib::Request& req);

}  // namespace orvanta_service
