/*
 * Tests the fault switch, which makes chosen endpoints answer with errors, HTML, empty 402s or
 * delays. The faults fixture runs the service with the switch enabled, and set_faults posts each
 * new setting. fault_settings and fault_applies_to decide which paths a mode touches, and the last
 * test calls them directly, without a service.
 */
#include "fault_switch.hpp"
#include "service_calls.hpp"

#include <atomic>
#include <thread>

namespace service_testing {
namespace {

class faults : public running_service_with_faults {};

TEST_F(faults, each_mode_changes_the_matching_answers) {
  auto token = new_account();
  auto cli = client();
  struct fault_case {
    nlohmann::json settings;
    int status;
    std::string content_type_start;
    bool body_is_json;
  };
  // html answers 502 unless a status is given. empty402 sends no Content-Type, which
  // starts_with("") accepts. slow only delays a normal answer, and none restores normal answers.
  const fault_case cases[] = {
      {{{"mode", "error500"}, {"paths", {"/me"}}}, 500, "application/json", true},
      {{{"mode", "html"}, {"paths", {"/me"}}}, 502, "text/html", false},
      {{{"mode", "html"}, {"paths", {"/me"}}, {"status", 200}}, 200, "text/html", false},
      {{{"mode", "empty402"}, {"paths", {"/me"}}}, 402, "", false},
      {{{"mode", "slow"}, {"delay_ms", 50}, {"paths", {"/me"}}}, 200, "application/json", true},
      {{{"mode", "none"}}, 200, "application/json", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    set_faults(c.settings);
    auto result = get_me(cli, token);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
    EXPECT_TRUE(result->get_header_value("Content-Type").starts_with(c.content_type_start));
    EXPECT_EQ(!json_of(result).is_null(), c.body_is_json) << result->body;
  }
}

TEST_F(faults, error500_has_error_and_no_detail) {
  auto token = new_account();
  set_faults({{"mode", "error500"}, {"paths", {"/age"}}});
  auto cli = client();
  auto result = post_age(cli, token, sample_portrait_png(), "60");
  // The injected body uses an "error" key rather than the usual "detail".
  EXPECT_EQ(json_of(result), (nlohmann::json{{"error", "Injected failure"}}));
}

TEST_F(faults, empty402_has_no_body_at_all) {
  auto token = new_account();
  set_faults({{"mode", "empty402"}, {"paths", {"/age"}}});
  auto cli = client();
  auto result = post_age(cli, token, sample_portrait_png(), "60");
  EXPECT_EQ(result->status, 402);
  EXPECT_TRUE(result->body.empty());
}

TEST_F(faults, only_the_listed_paths_are_touched) {
  auto token = new_account();
  // A path ending in "/" covers everything under it, so a session page fails, while the unlisted
  // /create-checkout-session still works.
  set_faults({{"mode", "error500"}, {"paths", {"/age", "/checkout/"}}});
  auto cli = client();
  EXPECT_EQ(get_me(cli, token)->status, 200);
  EXPECT_EQ(post_age(cli, token, sample_portrait_png(), "60")->status, 500);
  EXPECT_EQ(cli.Get("/checkout/cs_test_anything")->status, 500);
  EXPECT_EQ(create_checkout(cli, token, {{"pack", "30"}})->status, 200);
}

TEST_F(faults, no_paths_means_every_endpoint_but_the_switch_itself) {
  auto token = new_account();
  // With no paths the mode reaches every endpoint, sign-in included, except /__faults itself, so
  // mode none can still be set.
  set_faults({{"mode", "html"}});
  auto cli = client();
  EXPECT_EQ(get_me(cli, token)->status, 502);
  EXPECT_EQ(sign_in(cli, "person1@example.com", "secret-1")->status, 502);
  set_faults({{"mode", "none"}});
  EXPECT_EQ(get_me(cli, token)->status, 200);
}

TEST_F(faults, faulted_answers_keep_the_cors_grant_and_preflights_pass) {
  set_faults({{"mode", "error500"}});
  auto cli = client();
  auto preflight = cli.Options("/me", {{"Origin", "app://localhost"}, {"Access-Control-Request-Method", "GET"}});
  EXPECT_EQ(preflight->status, 204);
  auto faulted = cli.Get("/me", {{"Origin", "app://localhost"}});
  EXPECT_EQ(faulted->status, 500);
  EXPECT_EQ(faulted->get_header_value("Access-Control-Allow-Origin"), "app://localhost");
}

TEST_F(faults, a_slow_endpoint_does_not_hold_up_the_others) {
  auto token = new_account();
  set_faults({{"mode", "slow"}, {"delay_ms", 1500}, {"paths", {"/age"}}});
  std::atomic<bool> profile_answered{false};
  std::atomic<bool> profile_answered_first{false};
  // The slow post waits 1.5 s in its own thread, and 200 ms later the profile is fetched and the
  // flag is set. If requests were handled one at a time, the post would finish first and read
  // false.
  std::thread slow([&] {
    auto cli = client();
    post_age(cli, token, sample_portrait_png(), "60");
    profile_answered_first = profile_answered.load();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  auto cli = client();
  EXPECT_EQ(get_me(cli, token)->status, 200);
  profile_answered = true;
  slow.join();
  EXPECT_TRUE(profile_answered_first);
}

TEST_F(faults, malformed_settings_are_refused_and_keep_the_current_ones) {
  set_faults({{"mode", "error500"}, {"paths", {"/me"}}});
  auto cli = client();
  // Refused bodies have a missing or unknown mode, a negative, text or too-large delay, paths that
  // are not a list of text, a status of 99, a flag that is not a boolean, or no JSON at all.
  const char* refused[] = {
      R"({})",
      R"({"mode":"explode"})",
      R"({"mode":"slow","delay_ms":-1})",
      R"({"mode":"slow","delay_ms":"50"})",
      R"({"mode":"slow","delay_ms":600000})",
      R"({"mode":"html","paths":"/me"})",
      R"({"mode":"html","paths":[1]})",
      R"({"mode":"html","status":99})",
      R"({"mode":"none","defer_checkout_credits":"yes"})",
      "mode=none",
  };
  for (auto body : refused) {
    SCOPED_TRACE(body);
    EXPECT_EQ(cli.Post("/__faults", body, "application/json")->status, 400);
  }
  // After all ten refusals the switch still reports error500 on /me.
  auto current = json_of(cli.Get("/__faults"));
  EXPECT_EQ(current["mode"], "error500");
  EXPECT_EQ(current["paths"], nlohmann::json::array({"/me"}));
}

TEST(fault_paths, exact_paths_and_folder_prefixes) {
  orvanta_service::fault_settings settings;
  settings.mode = orvanta_service::fault_mode::error500;
  settings.paths = {"/age", "/images/"};
  // A path without a trailing slash matches only itself, so "/ages" and "/age/x" miss. "/images/"
  // matches files under it but not "/images". /__faults is never touched, and mode none touches
  // nothing.
  const std::pair<const char*, bool> cases[] = {
      {"/age", true},     {"/ages", false}, {"/age/x", false},    {"/images/abc.png", true},
      {"/images", false}, {"/me", false},   {"/__faults", false},
  };
  for (const auto& [path, applies] : cases) {
    EXPECT_EQ(orvanta_service::fault_applies_to(settings, path), applies) << path;
  }
  settings.paths.clear();
  EXPECT_TRUE(orvanta_service::fault_applies_to(settings, "/anything"));
  EXPECT_FALSE(orvanta_service::fault_applies_to(settings, "/__faults"));
  settings.mode = orvanta_service::fault_mode::none;
  EXPECT_FALSE(orvanta_service::fault_applies_to(settings, "/anything"));
}

}  // namespace
}  // namespace service_testing
