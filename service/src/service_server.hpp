#pragma once
// The whole service on one loopback port: state under the data folder, every endpoint, CORS on every
// answer and, when asked for, the fault switch.
#include "command_line.hpp"
#include "fault_switch.hpp"
#include "service_context.hpp"
#include "service_store.hpp"

#include <httplib.h>

#include <memory>

namespace orvanta_service {

inline constexpr const char* loopback_host = "127.0.0.1";
inline constexpr std::size_t worker_threads = 32;
inline constexpr std::size_t maximum_request_bytes = std::size_t{32} << 20;

class service_server {
 public:
  explicit service_server(const service_options& options);

  // Binds the port (0: any free one) and gives the bound port; throws when it cannot.
  int bind();
  const std::string& base_url() const { return context_.base_url; }

  // Serves until stop() is called from another thread.
  void run();
  void stop();

 private:
  void add_routes();

  service_options options_;
  service_store store_;
  fault_switch faults_;
  service_context context_;
  httplib::Server server_;
};

}  // namespace orvanta_service
