// orvanta-service: the stand-in portrait-ageing service on loopback.
#include "command_line.hpp"
#include "service_server.hpp"
#include "service_texts.hpp"

#include <csignal>
#include <exception>
#include <iostream>
#include <thread>

namespace {

// SIGINT and SIGTERM, the signals that end the service.
sigset_t stop_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// The stop signals are blocked in every thread; this one waits for them and stops the server.
std::thread stop_on_signal(orvanta_service::service_server& server) {
  // The thread is created by a thread that has these signals blocked, so it starts with them
  // blocked too and sigwait receives them instead of their default action ending the process.
  auto signals = stop_signals();
  return std::thread([&server, signals] {
    int received = 0;
    // Blocks until one of the signals arrives; which one does not matter.
    sigwait(&signals, &received);
    server.stop();
  });
}

int serve(const orvanta_service::service_options& options) {
  auto signals = stop_signals();
  // Blocked before the server is created, so every thread started after this inherits the mask and
  // only the waiter takes the signals.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  orvanta_service::service_server server(options);
  // Binding comes before the listening line, so the printed address already accepts connections.
  server.bind();
  auto waiter = stop_on_signal(server);
  // Detached: it either stops the server on a signal or ends with the process.
  waiter.detach();
  std::cout << orvanta_service::texts::listening_prefix << server.base_url() << std::endl;
  server.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit codes: 2 for bad arguments, 0 after --help, 1 when serving throws, otherwise what serve
  // returns.
  auto parsed = orvanta_service::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    std::cerr << *problem << "\n" << orvanta_service::usage_text << "\n";
    return 2;
  }
  auto options = std::get<orvanta_service::service_options>(parsed);
  if (options.help) {
    std::cout << orvanta_service::usage_text << "\n";
    return 0;
  }
  try {
    return serve(options);
  } catch (const std::exception& e) {
    std::cerr << "orvanta-service: " << e.what() << "\n";
    return 1;
  }
}
