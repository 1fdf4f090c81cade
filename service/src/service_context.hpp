#pragma once
// What the endpoint handlers share: the store, where images are kept, the service's own address and,
// when enabled, the fault switch.
#include "fault_switch.hpp"
#include "service_store.hpp"

#include <filesystem>
#include <string>

namespace orvanta_service {

struct service_context {
  service_store& store;
  std::filesystem::path image_dir;
  std::string base_url;            // "http://127.0.0.1:<port>", known once the port is bound
  fault_switch* faults = nullptr;  // only with --faults
};

}  // namespace orvanta_service
