// The request log of --log: one line per answer, preflights and refusals included, and none without it.
#include "request_log.hpp"
#include "service_calls.hpp"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace service_testing {
namespace {

TEST(request_log, a_line_gives_the_time_the_client_port_the_request_and_the_status) {
  httplib::Request req;
  req.method = "OPTIONS";
  req.path = "/create-checkout-session";
  req.remote_port = 51234;
  httplib::Response res;
  res.status = 204;
  // 2026-12-17 23:51:37.042 UTC
  const auto at = std::chrono::system_clock::time_point(std::chrono::milliseconds(1797551497042));
  EXPECT_EQ(orvanta_service::request_log_line(at, req, res),
            "23:51:37.042 port 51234 OPTIONS /create-checkout-session 204");
}

TEST(request_log, the_service_logs_every_answer_when_asked_and_nothing_otherwise) {
  temp_folder data;
  {
    service_process logged(data.path(), false, {"--log"});
    auto cli = logged.client();
    ASSERT_TRUE(cli.Options("/me", {{"Origin", "app://localhost"}, {"Access-Control-Request-Method", "GET"}}));
    ASSERT_TRUE(get_me(cli, "not-a-token"));
    ASSERT_TRUE(cli.Get("/me?from=test"));
    ASSERT_TRUE(cli.Post("/nowhere"));
    // Each request came on a connection of its own, so their lines may be written in another order.
    const std::regex line(R"(\d\d:\d\d:\d\d\.\d{3} port \d+ (.*))");
    std::vector<std::string> answers;
    for (int i = 0; i < 4; i++) {
      auto got = logged.next_line();
      std::smatch parts;
      EXPECT_TRUE(std::regex_match(got, parts, line)) << "'" << got << "'";
      answers.push_back(parts.size() == 2 ? parts[1].str() : got);
    }
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers,
              (std::vector<std::string>{"GET /me 401", "GET /me 401", "OPTIONS /me 204", "POST /nowhere 404"}));
  }
  service_process quiet(data.path(), false);
  auto cli = quiet.client();
  ASSERT_TRUE(get_me(cli, "not-a-token"));
  EXPECT_EQ(quiet.next_line(1000), "");
}

}  // namespace
}  // namespace service_testing
