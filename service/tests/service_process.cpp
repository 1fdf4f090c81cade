/*
 * Runs the service binary as a child process and reads its standard output through a pipe. The
 * constructor starts the service on port 0 and waits for the first line, which announces the
 * chosen port. Later lines, such as request-log lines, come through next_line. stop signals the
 * child, reaps it and closes the pipe, and the destructor calls it. temp_folder gives each service
 * a fresh data folder.
 */
#include "service_process.hpp"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace service_testing {
namespace {

constexpr int startup_wait_ms = 20000;
const std::string listening_prefix = "listening on http://127.0.0.1:";

// Reads one byte at a time until a newline, a timeout, end of file or 512 characters, so it never
// consumes bytes of the next line. The wait applies to each byte, and the newline is dropped.
std::string read_line(int fd, int wait_ms) {
  std::string line;
  char c = 0;
  while (line.size() < 512) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, wait_ms) <= 0) break;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

}  // namespace

temp_folder::temp_folder() {
  auto pattern = (std::filesystem::temp_directory_path() / "orvanta-service-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

temp_folder::~temp_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

service_process::service_process(const std::filesystem::path& data_dir, bool faults,
                                 const std::vector<std::string>& more_args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  // Port 0 lets the service pick a free port, which it reports on its first line.
  std::vector<std::string> args{ORVANTA_SERVICE_BINARY, "--port", "0", "--data", data_dir.string()};
  if (faults) args.emplace_back("--faults");
  args.insert(args.end(), more_args.begin(), more_args.end());
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its copy of the write end so reads reach end of file once the child exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + args[0]);
  }
  output_ = out[0];
  auto line = read_line(output_, startup_wait_ms);
  if (!line.starts_with(listening_prefix)) {
    stop();
    throw std::runtime_error("service did not start: '" + line + "'");
  }
  port_ = std::stoi(line.substr(listening_prefix.size()));
  base_url_ = "http://127.0.0.1:" + std::to_string(port_);
}

service_process::~service_process() { stop(); }

httplib::Client service_process::client() const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30, 0);
  return client;
}

std::string service_process::next_line(int wait_ms) { return read_line(output_, wait_ms); }

int service_process::stop() {
  int status = -1;
  // pid_ and output_ are reset to -1, so a second stop, such as the destructor after an explicit
  // stop, does nothing and returns -1.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  if (output_ >= 0) close(output_);
  output_ = -1;
  return status;
}

}  // namespace service_testing
