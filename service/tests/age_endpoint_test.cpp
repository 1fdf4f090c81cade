/*
 * Checks the image-ageing endpoint end to end: charging credits, validating requests, storing the
 * PNG and serving it back. The age_endpoint fixture holds one sample portrait and can give a fresh
 * account a bought pack, while the tests that need a zero balance call new_account directly. Each
 * result is checked through the answer's JSON, through the balance from credits_of and through the
 * file named by file_path, decoded with decode_png. mean_saturation reduces a decoded picture to
 * one number, so results for different ages can be compared.
 */
#include "png_codec.hpp"
#include "service_calls.hpp"
#include "stored_image_file.hpp"

#include <cmath>

namespace service_testing {
namespace {

class age_endpoint : public running_service {
 protected:
  // Makes a fresh account and buys the named pack for it; the default "30" starts the token with
  // 30 credits.
  std::string account_with_credits(const std::string& pack = "30") {
    auto token = new_account();
    buy_pack(token, pack);
    return token;
  }
  std::string photo_ = sample_portrait_png();
};

// Mean distance of each pixel's colour from its own grey: 0 for a grey picture.
double mean_saturation(const orvanta_service::rgba_image& image) {
  double total = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    int r = image.pixels[i], g = image.pixels[i + 1], b = image.pixels[i + 2];
    total += std::max({r, g, b}) - std::min({r, g, b});
  }
  // The buffer holds four bytes per pixel, so 4 * total / size is the mean per pixel. Alpha is
  // skipped. One pixel of 200, 100, 50 gives 4 * 150 / 4 = 150.
  return 4 * total / static_cast<double>(image.pixels.size());
}

// With no credits the request is refused with a machine-readable code beside the text, and the
// balance stays at 0.
TEST_F(age_endpoint, zero_balance_answers_402_with_the_code_and_takes_nothing) {
  auto token = new_account();
  auto cli = client();
  auto result = post_age(cli, token, photo_, "60");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 402);
  auto body = json_of(result);
  EXPECT_EQ(body.value("code", ""), "INSUFFICIENT_CREDITS");
  EXPECT_FALSE(body.value("detail", "").empty());
  EXPECT_EQ(credits_of(token), 0);
}

TEST_F(age_endpoint, an_image_costs_one_credit_and_is_described_fully) {
  auto token = account_with_credits("30");
  auto cli = client();
  // One post takes exactly one credit from 30, and 29 shows both in the answer and in the stored
  // balance. The filename repeats the age as sent.
  auto result = post_age(cli, token, photo_, "62.5");
  ASSERT_TRUE(result);
  ASSERT_EQ(result->status, 200) << result->body;
  auto body = json_of(result);
  auto image_url = body.value("image_url", "");
  EXPECT_TRUE(image_url.starts_with(service_->base_url() + "/images/")) << image_url;
  EXPECT_TRUE(image_url.ends_with(".png"));
  EXPECT_EQ(body["age"], 62.5);
  EXPECT_EQ(body["filename"], "aged-62.5.png");
  EXPECT_EQ(body["credits_remaining"], 29);
  EXPECT_EQ(credits_of(token), 29);
  auto file_path = body.value("file_path", "");
  EXPECT_TRUE(std::filesystem::path(file_path).is_absolute());
  EXPECT_TRUE(std::filesystem::exists(file_path));
}

TEST_F(age_endpoint, whole_ages_come_back_as_whole_numbers) {
  auto token = account_with_credits();
  auto cli = client();
  const std::pair<std::string, std::string> cases[] = {{"60", "aged-60.png"},   {"100", "aged-100.png"},
                                                       {"0", "aged-0.png"},     {" 27 ", "aged-27.png"},
                                                       {"1e2", "aged-100.png"}, {"99.75", "aged-99.75.png"}};
  for (const auto& [sent, filename] : cases) {
    SCOPED_TRACE(sent);
    auto body = json_of(post_age(cli, token, photo_, sent));
    EXPECT_EQ(body["filename"], filename);
    // "aged-" is five characters and ".png" is four, so the substring is the age text:
    // "aged-99.75.png" has 14 characters, and substr(5, 5) gives "99.75". The JSON age must dump
    // to that text, so "1e2" and " 27 " come back as the whole numbers 100 and 27, not 100.0.
    EXPECT_EQ(body["age"].dump(), filename.substr(5, filename.size() - 9));
  }
}

TEST_F(age_endpoint, the_balance_runs_down_to_402_at_zero) {
  auto token = account_with_credits("30");
  auto cli = client();
  // Thirty posts run the pack of 30 down one at a time, from 29 after the first to 0 after the
  // last. The default -1 makes a missing field fail.
  for (std::int64_t expected = 29; expected >= 0; --expected) {
    auto body = json_of(post_age(cli, token, sample_portrait_png(4, 5), "70"));
    ASSERT_EQ(body.value("credits_remaining", std::int64_t{-1}), expected);
  }
  auto refused = post_age(cli, token, photo_, "70");
  EXPECT_EQ(refused->status, 402);
  EXPECT_EQ(json_of(refused).value("code", ""), "INSUFFICIENT_CREDITS");
  EXPECT_EQ(credits_of(token), 0);
}

TEST_F(age_endpoint, bad_requests_take_no_credit) {
  auto token = account_with_credits();
  auto cli = client();
  struct bad_request {
    const char* what;
    httplib::MultipartFormDataItems form;
    std::string detail;
  };
  const std::string no_png = "not a picture";
  // Half of the sample keeps its start but loses its end, so it tests a picture cut short rather
  // than one that is not a PNG at all.
  const std::string cut_png = photo_.substr(0, photo_.size() / 2);
  // Each form item is name, content, filename and content type. The cases cover a missing or empty
  // file, an age that is missing, is not a number or lies outside 0 to 100, and a file that is not
  // a readable PNG.
  const bad_request cases[] = {
      {"no file", {{"age", "60", "", ""}}, "A PNG photo is required under 'file'."},
      {"empty file",
       {{"file", "", "cropped-portrait.png", "image/png"}, {"age", "60", "", ""}},
       "A PNG photo is required under 'file'."},
      {"no age", {{"file", photo_, "cropped-portrait.png", "image/png"}}, "Age must be a number from 0 to 100."},
      {"word",
       {{"file", photo_, "cropped-portrait.png", "image/png"}, {"age", "sixty", "", ""}},
       "Age must be a number from 0 to 100."},
      {"trailing text",
       {{"file", photo_, "cropped-portrait.png", "image/png"}, {"age", "60y", "", ""}},
       "Age must be a number from 0 to 100."},
      {"negative",
       {{"file", photo_, "cropped-portrait.png", "image/png"}, {"age", "-1", "", ""}},
       "Age must be a number from 0 to 100."},
      {"above 100",
       {{"file", photo_, "cropped-portrait.png", "image/png"}, {"age", "100.5", "", ""}},
       "Age must be a number from 0 to 100."},
      {"not a number",
       {{"file", photo_, "cropped-portrait.png", "image/png"}, {"age", "nan", "", ""}},
       "Age must be a number from 0 to 100."},
      {"not a PNG",
       {{"file", no_png, "cropped-portrait.png", "image/png"}, {"age", "60", "", ""}},
       "The photo could not be read as a PNG image."},
      {"PNG cut short",
       {{"file", cut_png, "cropped-portrait.png", "image/png"}, {"age", "60", "", ""}},
       "The photo could not be read as a PNG image."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = cli.Post("/age", bearer(token), c.form);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    EXPECT_EQ(json_of(result), (nlohmann::json{{"detail", c.detail}}));
  }
  // All ten refusals leave the pack of 30 whole, so validation happens before the credit is taken.
  EXPECT_EQ(credits_of(token), 30);
}

TEST_F(age_endpoint, needs_a_token) {
  auto cli = client();
  auto result = post_age(cli, "", photo_, "60");
  EXPECT_EQ(result->status, 401);
  EXPECT_EQ(json_of(result), (nlohmann::json{{"detail", "Unauthorized"}}));
}

TEST_F(age_endpoint, the_change_is_visible_and_grows_with_age) {
  auto token = account_with_credits();
  auto cli = client();
  auto original = orvanta_service::decode_png(photo_);
  std::vector<double> saturation;
  for (auto age : {"30", "60", "90"}) {
    auto body = json_of(post_age(cli, token, photo_, age));
    auto stored = orvanta_service::read_whole_file(body.value("file_path", ""));
    ASSERT_TRUE(stored);
    auto aged = orvanta_service::decode_png(*stored);
    ASSERT_TRUE(aged);
    EXPECT_EQ(aged->width, original->width);
    EXPECT_EQ(aged->height, original->height);
    // Each stored result keeps the original's size but changes its pixels. Saturation falls from
    // the original through ages 30, 60 and 90, so the picture greys more with age.
    EXPECT_NE(aged->pixels, original->pixels);
    saturation.push_back(mean_saturation(*aged));
  }
  EXPECT_LT(saturation[0], mean_saturation(*original));
  EXPECT_LT(saturation[1], saturation[0]);
  EXPECT_LT(saturation[2], saturation[1]);
}

TEST_F(age_endpoint, images_are_read_anonymously_whatever_the_query) {
  auto token = account_with_credits();
  auto cli = client();
  auto body = json_of(post_age(cli, token, photo_, "80"));
  // Removing the base URL leaves the image's path. None of the query strings may change the
  // answer.
  auto path = body.value("image_url", "").substr(service_->base_url().size());
  auto stored = orvanta_service::read_whole_file(body.value("file_path", ""));
  for (auto query : {"", "?t=1765846800000_0", "?t=x&other=1"}) {
    SCOPED_TRACE(query);
    // No bearer token is sent, yet the answer grants "*" and returns exactly the stored bytes.
    auto result = cli.Get(path + query, {{"Origin", "app://localhost"}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(result->body, *stored);
  }
}

TEST_F(age_endpoint, unknown_images_are_not_found) {
  auto cli = client();
  // A hex name of the stored shape that was never made, a non-image name in the folder and the
  // bare folder each get 404.
  for (auto path : {"/images/0123456789abcdef0123456789abcdef.png", "/images/service.db", "/images/"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(cli.Get(path)->status, 404);
  }
}

}  // namespace
}  // namespace service_testing
