/*
 * Checks that what one service process stores in its data folder is read back by a new process
 * started on the same folder. The state checked covers the account and its token, the credits
 * after a purchase and one aged image, the stored image file, and the paid checkout session.
 */
#include "service_calls.hpp"

namespace service_testing {
namespace {

class service_restart : public running_service {};

TEST_F(service_restart, accounts_tokens_balances_images_and_sessions_survive) {
  auto token = new_account("stays@example.com");
  auto session_id = buy_pack(token, "30");
  auto cli = client();
  auto image = json_of(post_age(cli, token, sample_portrait_png(), "70"));
  auto image_path = image.value("image_url", "").substr(service_->base_url().size());
  ASSERT_TRUE(image_path.starts_with("/images/"));

  EXPECT_EQ(service_->stop(), 0);
  restart();
  auto again = client();

  EXPECT_EQ(json_of(get_me(again, token))["user"], (nlohmann::json{{"email", "stays@example.com"}, {"credits", 29}}));
  EXPECT_EQ(sign_in(again, "stays@example.com", "secret-1")->status, 200);
  EXPECT_EQ(sign_up(again, "stays@example.com", "secret-1")->status, 409);
  EXPECT_EQ(again.Get(image_path)->status, 200);
  // A credits_added of 0 shows that the session paid before the restart is still known as paid and
  // adds no credits a second time.
  EXPECT_EQ(json_of(confirm_checkout(again, token, {{"session_id", session_id}})),
            (nlohmann::json{{"credits", 29}, {"credits_added", 0}}));
}

}  // namespace
}  // namespace service_testing
