#pragma once
// Starts orvanta-service on a free loopback port with its own data folder, for tests over HTTP.
#include <httplib.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace service_testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class temp_folder {
 public:
  temp_folder();
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class service_process {
 public:
  // Waits for the "listening on" line; throws when the service does not print it.
  service_process(const std::filesystem::path& data_dir, bool faults, const std::vector<std::string>& more_args = {});
  ~service_process();
  service_process(const service_process&) = delete;
  service_process& operator=(const service_process&) = delete;

  int port() const { return port_; }
  const std::string& base_url() const { return base_url_; }
  httplib::Client client() const;

  // The next line the service prints after "listening on", or "" when none comes in time.
  std::string next_line(int wait_ms = 10000);

  // Ends the service (SIGTERM) and gives its exit status.
  int stop();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  int port_ = 0;
  std::string base_url_;
};

}  // namespace service_testing
