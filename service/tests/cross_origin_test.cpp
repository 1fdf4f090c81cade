/*
 * Checks the cross-origin headers: the page origin is granted on every API path, other origins get
 * nothing, and images are open to all. preflight_from builds the three headers a browser sends in
 * a preflight before a request that carries a bearer token or a JSON body.
 */
#include "service_calls.hpp"

namespace service_testing {
namespace {

class cross_origin : public running_service {};

const char* const page_origin = "app://localhost";

httplib::Headers preflight_from(const std::string& origin, const std::string& method, const std::string& headers) {
  return {{"Origin", origin}, {"Access-Control-Request-Method", method}, {"Access-Control-Request-Headers", headers}};
}

TEST_F(cross_origin, the_page_origin_passes_every_preflight) {
  auto cli = client();
  const std::pair<const char*, const char*> requests[] = {
      {"/login", "POST"},
      {"/register", "POST"},
      {"/me", "GET"},
      {"/age", "POST"},
      {"/create-checkout-session", "POST"},
      {"/confirm-checkout-session", "POST"},
  };
  for (const auto& [path, method] : requests) {
    SCOPED_TRACE(path);
    // Each preflight asks for both headers in lower case. The answer must be 204, echo the origin
    // exactly, and list the method and both headers by their capitalised names.
    auto result = cli.Options(path, preflight_from(page_origin, method, "authorization,content-type"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 204);
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), page_origin);
    auto methods = result->get_header_value("Access-Control-Allow-Methods");
    EXPECT_NE(methods.find(method), std::string::npos);
    auto headers = result->get_header_value("Access-Control-Allow-Headers");
    EXPECT_NE(headers.find("Authorization"), std::string::npos);
    EXPECT_NE(headers.find("Content-Type"), std::string::npos);
  }
}

TEST_F(cross_origin, other_origins_get_no_grant) {
  auto cli = client();
  for (auto origin : {"http://evil.example", "app://localhost.evil", "null", "http://127.0.0.1:5173"}) {
    SCOPED_TRACE(origin);
    auto preflight = cli.Options("/me", preflight_from(origin, "GET", "authorization"));
    ASSERT_TRUE(preflight);
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
    EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Headers"));
    auto answer = cli.Get("/me", {{"Origin", origin}});
    EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
  }
}

TEST_F(cross_origin, answers_to_the_page_carry_the_grant_success_or_error) {
  auto token = new_account();
  auto cli = client();
  auto with_origin = bearer(token);
  with_origin.emplace("Origin", page_origin);
  // Refusals and errors carry the grant and "Vary: Origin" just as a success does. The new account
  // has no credits, so its empty /age form gets 402 rather than 400, which means the balance is
  // checked before the form.
  const std::pair<const char*, httplib::Result> answers[] = {
      {"profile", cli.Get("/me", with_origin)},
      {"refused profile", cli.Get("/me", {{"Origin", page_origin}})},
      {"402", cli.Post("/age", with_origin, httplib::MultipartFormDataItems{})},
      {"400", cli.Post("/create-checkout-session", with_origin, "{}", "application/json")},
      {"404", cli.Get("/nothing", {{"Origin", page_origin}})},
  };
  for (const auto& [what, result] : answers) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), page_origin);
    EXPECT_EQ(result->get_header_value("Vary"), "Origin");
  }
}

TEST_F(cross_origin, images_are_open_to_any_origin) {
  auto cli = client();
  // Image paths grant "*" to any origin, even in a preflight for a name never stored.
  auto preflight =
      cli.Options("/images/0123456789abcdef0123456789abcdef.png", preflight_from("http://anything.example", "GET", ""));
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
}

}  // namespace
}  // namespace service_testing
