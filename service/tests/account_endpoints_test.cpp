/*
 * Drives the account endpoints of a running service over HTTP and checks the exact status and JSON
 * of each answer. Each test gets a client from the running_service fixture, makes accounts with
 * sign_up or new_account, and reads bodies with json_of. Refusal tables pair a credential case
 * with its status and its whole expected body, and expect_refusals sends them in order through one
 * client, so a test registers any account its cases need first.
 */
#include "service_calls.hpp"
#include "stored_image_file.hpp"

namespace service_testing {
namespace {

class accounts : public running_service {};

// The token must be exactly 64 lower-case hex characters, and a new account starts with 0 credits.
// The profile fetched with that token must match the user object from registration.
TEST_F(accounts, registration_answers_a_token_and_an_empty_balance) {
  auto cli = client();
  auto result = sign_up(cli, "new.person@example.com", "secret-1");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  auto body = json_of(result);
  auto token = body.value("access_token", "");
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(body["user"], (nlohmann::json{{"email", "new.person@example.com"}, {"credits", 0}}));
  EXPECT_EQ(json_of(get_me(cli, token))["user"], body["user"]);
}

// What labels the trace; status and detail are the expected HTTP code and the text of the body's
// only field, "detail".
struct refused_sign_up {
  const char* what;
  std::string email;
  std::string password;
  int status;
  std::string detail;
};

using credentials_request = httplib::Result (*)(httplib::Client&, const std::string&, const std::string&);

// Sends each case's credentials and expects its status and its "detail" as the whole body.
template <std::size_t count>
void expect_refusals(httplib::Client& cli, credentials_request send, const refused_sign_up (&cases)[count]) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = send(cli, c.email, c.password);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(json_of(result), (nlohmann::json{{"detail", c.detail}}));
  }
}

TEST_F(accounts, registration_refuses_bad_or_taken_addresses_and_short_passwords) {
  auto cli = client();
  ASSERT_EQ(sign_up(cli, "taken@example.com", "secret-1")->status, 200);
  const refused_sign_up cases[] = {
      {"taken", "taken@example.com", "other-password", 409, "An account with this email already exists."},
      {"taken, other letter case", "Taken@Example.com", "other-password", 409,
       "An account with this email already exists."},
      {"no at sign", "person.example.com", "secret-1", 400, "Enter a valid email address."},
      {"no domain dot", "person@example", "secret-1", 400, "Enter a valid email address."},
      {"blank inside", "per son@example.com", "secret-1", 400, "Enter a valid email address."},
      {"two at signs", "a@b@example.com", "secret-1", 400, "Enter a valid email address."},
      {"five characters", "short@example.com", "12345", 400, "Password must be at least 6 characters."},
      {"five characters, multi-byte", "short@example.com", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 400,
       "Password must be at least 6 characters."},
      {"empty password", "short@example.com", "", 400, "Email and password are required."},
      {"empty email", "", "secret-1", 400, "Email and password are required."},
  };
  expect_refusals(cli, sign_up, cases);
}

// Blanks are not trimmed: six blanks pass the length rule and sign in, while five blanks are a
// different password and get 401.
TEST_F(accounts, six_blanks_are_a_valid_password_kept_exactly) {
  auto cli = client();
  ASSERT_EQ(sign_up(cli, "blanks@example.com", "      ")->status, 200);
  EXPECT_EQ(sign_in(cli, "blanks@example.com", "      ")->status, 200);
  EXPECT_EQ(sign_in(cli, "blanks@example.com", "     ")->status, 401);
}

TEST_F(accounts, sign_in_checks_the_password_and_issues_a_new_token_each_time) {
  auto cli = client();
  auto first_token = json_of(sign_up(cli, "login@example.com", "secret-1")).value("access_token", "");
  auto result = sign_in(cli, "LOGIN@example.com", "secret-1");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  auto body = json_of(result);
  auto second_token = body.value("access_token", "");
  EXPECT_NE(second_token, first_token);
  EXPECT_EQ(body["user"]["email"], "login@example.com");
  EXPECT_EQ(get_me(cli, first_token)->status, 200);
  EXPECT_EQ(get_me(cli, second_token)->status, 200);
}

TEST_F(accounts, sign_in_failures) {
  auto cli = client();
  ASSERT_EQ(sign_up(cli, "known@example.com", "secret-1")->status, 200);
  // A wrong password and an unknown account share one 401 text, so the answer does not say which
  // was wrong. An empty password is refused earlier, with 400.
  const refused_sign_up cases[] = {
      {"wrong password", "known@example.com", "secret-2", 401, "Incorrect email or password."},
      {"password with a trailing blank", "known@example.com", "secret-1 ", 401, "Incorrect email or password."},
      {"unknown account", "unknown@example.com", "secret-1", 401, "Incorrect email or password."},
      {"empty password", "known@example.com", "", 400, "Email and password are required."},
  };
  expect_refusals(cli, sign_in, cases);
}

// Only multipart form fields are read: the same credentials in the query string or in a
// URL-encoded body get 400, as if they were missing.
TEST_F(accounts, credentials_outside_a_multipart_form_are_not_read) {
  auto cli = client();
  ASSERT_EQ(sign_up(cli, "query@example.com", "secret-1")->status, 200);
  auto in_query = cli.Post("/login?email=query@example.com&password=secret-1");
  ASSERT_TRUE(in_query);
  EXPECT_EQ(in_query->status, 400);
  auto url_encoded =
      cli.Post("/login", "email=query%40example.com&password=secret-1", "application/x-www-form-urlencoded");
  ASSERT_TRUE(url_encoded);
  EXPECT_EQ(url_encoded->status, 400);
}

TEST_F(accounts, profile_needs_a_known_bearer_token) {
  auto token = new_account();
  auto cli = client();
  // The scheme must be exactly "Bearer", capital B, followed by a known token. An unknown
  // 64-character token fails just like an empty one. The good token is tried last to show the
  // account itself works.
  const std::pair<const char*, httplib::Headers> refused[] = {
      {"no header", {}},
      {"unknown token", bearer(std::string(64, 'a'))},
      {"empty token", {{"Authorization", "Bearer "}}},
      {"other scheme", {{"Authorization", "Basic " + token}}},
      {"token without scheme", {{"Authorization", token}}},
      {"lower-case scheme", {{"Authorization", "bearer " + token}}},
  };
  for (const auto& [what, headers] : refused) {
    SCOPED_TRACE(what);
    auto result = cli.Get("/me", headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
    EXPECT_EQ(json_of(result), (nlohmann::json{{"detail", "Unauthorized"}}));
  }
  EXPECT_EQ(get_me(cli, token)->status, 200);
}

TEST_F(accounts, passwords_and_tokens_are_not_kept_in_the_clear) {
  auto cli = client();
  const std::string password = "a-very-recognisable-password";
  auto token = json_of(sign_up(cli, "clear@example.com", password)).value("access_token", "");
  ASSERT_FALSE(token.empty());
  // The service is stopped before the scan, then every regular file in the data folder is joined.
  // Finding the email proves the scan reaches the stored accounts, so missing the password and the
  // token means neither is stored as typed.
  service_->stop();
  std::string everything;
  for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
    if (entry.is_regular_file()) everything += orvanta_service::read_whole_file(entry.path()).value_or("");
  }
  EXPECT_NE(everything.find("clear@example.com"), std::string::npos);
  EXPECT_EQ(everything.find(password), std::string::npos);
  EXPECT_EQ(everything.find(token), std::string::npos);
}

TEST_F(accounts, unknown_paths_answer_404_with_detail) {
  auto cli = client();
  // "/me/" differs from "/me" by its slash, "../" climbs out of /images, and /__faults exists only
  // in the fault-enabled fixture; each gets the same 404 body.
  for (auto path : {"/nothing", "/me/", "/images/../service.db", "/__faults"}) {
    SCOPED_TRACE(path);
    auto result = cli.Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(json_of(result), (nlohmann::json{{"detail", "Not Found"}}));
  }
}

}  // namespace
}  // namespace service_testing
