/*
 * Exposes the fault switch over HTTP: GET shows the current setting and POST replaces it whole. A
 * body that fails to parse gets 400 and leaves the previous setting in place. The POST answer
 * echoes the settings just stored, with defaults filled in for omitted keys.
 */
#include "http_answers.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"

namespace orvanta_service {

void add_fault_routes(httplib::Server& server, fault_switch& faults) {
  server.Get(fault_switch_path, [&faults](const httplib::Request&, httplib::Response& res) {
    answer_json(res, 200, describe_fault_settings(faults.current()));
  });
  server.Post(fault_switch_path, [&faults](const httplib::Request& req, httplib::Response& res) {
    auto body = json_object_body(req);
    auto settings = body ? parse_fault_settings(*body) : std::nullopt;
    if (!settings) return answer_detail(res, 400, texts::invalid_fault_settings);
    faults.set(*settings);
    answer_json(res, 200, describe_fault_settings(*settings));
  });
}

}  // namespace orvanta_service
