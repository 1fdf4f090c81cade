/*
 * Assembles the HTTP service. The constructor prepares the data folder and the SQLite store and
 * builds the shared context. It also installs the worker pool, the body limit, optional fault
 * interception, CORS headers, the optional request log and a 500 answer for any escaping
 * exception. Routes are registered in order, ending with catch-all GET and POST handlers that
 * answer 404. bind must come before run, because it fills context_.base_url, which handlers read.
 */
#include "service_server.hpp"

#include "cors_policy.hpp"
#include "http_answers.hpp"
#include "request_log.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"

#include <stdexcept>

namespace orvanta_service {
namespace {

// The folder holds password hashes: a folder made here is the owner's alone.
std::filesystem::path prepared(const std::filesystem::path& dir) {
  // Permissions change only when create_directories actually made the folder; an existing folder
  // keeps its own mode.
  if (std::filesystem::create_directories(dir)) {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  }
  return dir;
}

void answer_not_found(const httplib::Request&, httplib::Response& res) { answer_detail(res, 404, texts::not_found); }

}  // namespace

// context_ refers to store_ and faults_, which are declared earlier in the class and are therefore
// constructed before it.
service_server::service_server(const service_options& options)
    : options_(options),
      store_(prepared(options.data_dir) / "service.db"),
      context_{store_, prepared(std::filesystem::absolute(options.data_dir) / "images"), "",
               options.faults ? &faults_ : nullptr} {
  // Requests are served by a pool of worker_threads (32) threads.
  server_.new_task_queue = [] { return new httplib::ThreadPool(worker_threads); };
  server_.set_payload_max_length(maximum_request_bytes);
  // The pre-routing handler lets the fault switch answer a request before any route sees it.
  if (context_.faults) {
    server_.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return faults_.intercept(req, res); });
  }
  server_.set_post_routing_handler(add_cors_headers);
  if (options.log_requests) server_.set_logger(log_request);
  server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
    answer_detail(res, 500, texts::internal_error);
  });
  add_routes();
}

void service_server::add_routes() {
  // Every OPTIONS path gets the CORS preflight answer.
  server_.Options(".*", answer_preflight);
  add_account_routes(server_, context_);
  add_age_route(server_, context_);
  add_image_route(server_, context_);
  add_checkout_routes(server_, context_);
  if (context_.faults) add_fault_routes(server_, faults_);
  // Registered last: httplib tries routes in registration order, so these patterns catch only
  // paths that no earlier route matched.
  server_.Get(".*", answer_not_found);
  server_.Post(".*", answer_not_found);
}

int service_server::bind() {
  // Port 0 lets the system pick one, and bind_to_any_port returns it or a negative value. A fixed
  // port maps failure to -1, so a single check covers both cases.
  int port = options_.port == 0 ? server_.bind_to_any_port(loopback_host)
                                : (server_.bind_to_port(loopback_host, options_.port) ? options_.port : -1);
  if (port <= 0)
    throw std::runtime_error("cannot listen on " + std::string(loopback_host) + ":" + std::to_string(options_.port));
  context_.base_url = "http://" + std::string(loopback_host) + ":" + std::to_string(port);
  return port;
}

void service_server::run() { server_.listen_after_bind(); }

void service_server::stop() { server_.stop(); }

}  // namespace orvanta_service
