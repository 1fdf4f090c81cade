/*
 * Formats one line per HTTP answer and writes it to standard output. log_request builds the whole
 * line before taking a process-wide mutex, so concurrent worker threads never interleave partial
 * lines.
 */
#include "request_log.hpp"

#include <ctime>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>

namespace orvanta_service {

std::string request_log_line(std::chrono::system_clock::time_point at, const httplib::Request& req,
                             const httplib::Response& res) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(at);
  // Milliseconds past the whole second; e.g. an epoch time of 1234567892 ms gives 892, printed
  // zero-padded to three digits.
  const auto millis = duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // gmtime_r fills a caller-owned struct instead of shared static storage, so several threads can
  // format at once.
  gmtime_r(&seconds, &utc);
  std::ostringstream line;
  line << std::put_time(&utc, "%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << millis << " port "
       << req.remote_port << ' ' << req.method << ' ' << req.path << ' ' << res.status;
  return line.str();
}

void log_request(const httplib::Request& req, const httplib::Response& res) {
  static std::mutex writing;
  const std::string line = request_log_line(std::chrono::system_clock::now(), req, res) + '\n';
  std::lock_guard lock(writing);
  std::cout << line << std::flush;
}

}  // namespace orvanta_service
