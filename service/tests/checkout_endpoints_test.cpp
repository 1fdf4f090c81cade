/*
 * Exercises the service's own checkout: creating a session for a named pack, showing its page,
 * paying it and confirming it from the account. create_checkout answers with a URL, and
 * session_id_of takes the session id from it. buy_pack makes a whole purchase and returns that id.
 * The held_back_checkout fixture runs with faults enabled, so set_faults can make a payment hold
 * credits back until a confirmation adds them.
 */
#include "service_calls.hpp"

namespace service_testing {
namespace {

class checkout : public running_service {};
class held_back_checkout : public running_service_with_faults {};

TEST_F(checkout, a_session_has_a_cs_id_and_a_page_on_the_service) {
  auto token = new_account();
  auto cli = client();
  auto result = create_checkout(cli, token, {{"pack", "100"}});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  auto url = json_of(result).value("url", "");
  auto session_id = session_id_of(url);
  // The URL points at this service and ends in the session id. Two sessions for the same pack get
  // different ids.
  EXPECT_EQ(url, service_->base_url() + "/checkout/" + session_id);
  EXPECT_TRUE(session_id.starts_with("cs_"));
  EXPECT_GT(session_id.size(), 20u);
  EXPECT_NE(session_id, session_id_of(json_of(create_checkout(cli, token, {{"pack", "100"}})).value("url", "")));

  auto page = cli.Get("/checkout/" + session_id);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_TRUE(page->get_header_value("Content-Type").starts_with("text/html"));
  // The page shows the 100 pack at €15.00, names the buyer's address and posts its form back under
  // /checkout/.
  for (auto shown :
       {"Secure checkout", "100 credits", "€15.00", ">Pay</button>", "person1@example.com", "action=\"/checkout/"}) {
    EXPECT_NE(page->body.find(shown), std::string::npos) << shown;
  }
}

TEST_F(checkout, each_pack_adds_its_credits) {
  auto token = new_account();
  // Balances add up: 30, then 30 + 100 = 130, then 130 + 300 = 430.
  const std::pair<std::string, std::int64_t> packs[] = {{"30", 30}, {"100", 130}, {"300", 430}};
  for (const auto& [pack, balance] : packs) {
    SCOPED_TRACE(pack);
    buy_pack(token, pack);
    EXPECT_EQ(credits_of(token), balance);
  }
}

TEST_F(checkout, unknown_packs_and_bad_bodies_are_refused) {
  auto token = new_account();
  auto cli = client();
  // The body must be a JSON object whose "pack" is a string naming a known pack; the number 30 is
  // refused although "30" is accepted.
  const std::pair<const char*, std::string> cases[] = {
      {"unknown pack", R"({"pack":"50"})"},
      {"number, not text", R"({"pack":30})"},
      {"empty pack", R"({"pack":""})"},
      {"no pack", R"({})"},
      {"not JSON", "pack=30"},
      {"JSON list", R"(["30"])"},
  };
  for (const auto& [what, body] : cases) {
    SCOPED_TRACE(what);
    auto result = cli.Post("/create-checkout-session", bearer(token), body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_FALSE(json_of(result).value("detail", "").empty());
  }
  EXPECT_EQ(create_checkout(cli, "", {{"pack", "30"}})->status, 401);
}

TEST_F(checkout, paying_twice_adds_the_credits_once_and_confirmation_adds_nothing_more) {
  auto token = new_account();
  auto cli = client();
  auto session_id = session_id_of(json_of(create_checkout(cli, token, {{"pack", "30"}})).value("url", ""));

  auto paid = pay_checkout(cli, session_id);
  ASSERT_TRUE(paid);
  // Paying answers 303 back to the session's page. Paying again redirects the same way but adds
  // nothing, leaving 30.
  EXPECT_EQ(paid->status, 303);
  EXPECT_EQ(paid->get_header_value("Location"), "/checkout/" + session_id);
  EXPECT_EQ(pay_checkout(cli, session_id)->status, 303);
  EXPECT_EQ(credits_of(token), 30);

  auto page = cli.Get("/checkout/" + session_id);
  EXPECT_NE(page->body.find("Payment received. Your credits have been added."), std::string::npos);
  EXPECT_EQ(page->body.find(">Pay</button>"), std::string::npos);

  // After a normal payment the credits are already in, so each confirmation reports the balance
  // with credits_added 0.
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto confirmed = confirm_checkout(cli, token, {{"session_id", session_id}});
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->status, 200);
    EXPECT_EQ(json_of(confirmed), (nlohmann::json{{"credits", 30}, {"credits_added", 0}}));
  }
  EXPECT_EQ(credits_of(token), 30);
}

TEST_F(checkout, confirmation_refusals) {
  auto token = new_account();
  auto other_token = new_account();
  auto cli = client();
  auto unpaid = session_id_of(json_of(create_checkout(cli, token, {{"pack", "30"}})).value("url", ""));
  auto someone_elses = buy_pack(other_token, "100");
  struct refusal {
    const char* what;
    std::string body;
    int status;
  };
  // Another account's paid session answers 404 like an unknown id. An unpaid session gives 409 and
  // malformed bodies give 400, and neither account's balance moves.
  const refusal cases[] = {
      {"unpaid", nlohmann::json{{"session_id", unpaid}}.dump(), 409},
      {"unknown id", R"({"session_id":"cs_test_nothing"})", 404},
      {"another account's session", nlohmann::json{{"session_id", someone_elses}}.dump(), 404},
      {"empty id", R"({"session_id":""})", 400},
      {"id not text", R"({"session_id":7})", 400},
      {"not JSON", "session_id=cs_x", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = cli.Post("/confirm-checkout-session", bearer(token), c.body, "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_FALSE(json_of(result).value("detail", "").empty());
  }
  EXPECT_EQ(confirm_checkout(cli, "", {{"session_id", unpaid}})->status, 401);
  EXPECT_EQ(credits_of(token), 0);
  EXPECT_EQ(credits_of(other_token), 100);
}

TEST_F(checkout, unknown_sessions_have_no_page_and_cannot_be_paid) {
  auto cli = client();
  // "not-a-session" lacks the "cs_" start. Both the page and its pay path answer 404.
  for (auto path : {"/checkout/cs_test_unknown", "/checkout/not-a-session"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(cli.Get(path)->status, 404);
    EXPECT_EQ(cli.Post(std::string(path) + "/pay")->status, 404);
  }
}

TEST_F(held_back_checkout, the_first_confirmation_adds_credits_held_back_at_payment) {
  // With defer_checkout_credits set, payment leaves the balance at 0 and the page says credits
  // will follow. The first confirmation adds 100, and later confirmations and a repeat payment add
  // none.
  set_faults({{"mode", "none"}, {"defer_checkout_credits", true}});
  auto token = new_account();
  auto session_id = buy_pack(token, "100");
  EXPECT_EQ(credits_of(token), 0);
  auto cli = client();
  EXPECT_NE(cli.Get("/checkout/" + session_id)->body.find("Payment received. Your credits will be added shortly."),
            std::string::npos);

  EXPECT_EQ(json_of(confirm_checkout(cli, token, {{"session_id", session_id}})),
            (nlohmann::json{{"credits", 100}, {"credits_added", 100}}));
  EXPECT_EQ(json_of(confirm_checkout(cli, token, {{"session_id", session_id}})),
            (nlohmann::json{{"credits", 100}, {"credits_added", 0}}));
  pay_checkout(cli, session_id);
  EXPECT_EQ(credits_of(token), 100);
}

}  // namespace
}  // namespace service_testing
