// The service's pure parts: password hashes, age texts, e-mail rules, the command line, packs and pictures.
#include "account_rules.hpp"
#include "age_number.hpp"
#include "ageing_filter.hpp"
#include "checkout_page.hpp"
#include "command_line.hpp"
#include "credit_packs.hpp"
#include "password_hash.hpp"
#include "png_codec.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace orvanta_service {
namespace {

// A stored hash names its scheme and iteration count and never contains the password. Hashing the
// same password again gives a different text, so each hash has its own salt.
TEST(password_hash, verifies_only_the_same_password_and_salts_every_hash) {
  auto stored = hash_password("secret-1");
  EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$600000$"));
  EXPECT_EQ(stored.find("secret-1"), std::string::npos);
  EXPECT_TRUE(verify_password("secret-1", stored));
  EXPECT_FALSE(verify_password("secret-2", stored));
  EXPECT_FALSE(verify_password("", stored));
  EXPECT_NE(hash_password("secret-1"), stored);
}

TEST(password_hash, malformed_stored_texts_never_match) {
  auto good = hash_password("pw");
  // hash_start is the first character after the last '$'. "pbkdf2-sha256$" is 14 characters, so
  // find('$', 14) lands on the '$' after the iteration count. The zero and "x" cases keep
  // everything after that '$' and swap only the count.
  auto hash_start = good.rfind('$') + 1;
  // The other cases are an empty text, a bare text, an unknown scheme, a hash with its last two
  // characters cut, and a hash with two characters replaced by "zz".
  const std::string cases[] = {
      "",
      "pw",
      "md5$1$00$" + good.substr(hash_start),
      "pbkdf2-sha256$0$" + good.substr(good.find('$', 14) + 1),
      "pbkdf2-sha256$x$" + good.substr(good.find('$', 14) + 1),
      good.substr(0, good.size() - 2),
      good.substr(0, hash_start) + "zz" + good.substr(hash_start + 2),
  };
  for (const auto& stored : cases) EXPECT_FALSE(verify_password("pw", stored)) << stored;
}

TEST(age_text, reads_decimal_ages_from_0_to_100) {
  // Surrounding blanks, a line end, exponent notation and "-0" are accepted. A leading "+", hex,
  // an inner blank, infinity, not-a-number and anything outside 0 to 100 give nullopt.
  const std::pair<const char*, std::optional<double>> cases[] = {
      // clang-format off
      {"27", 27},       {"62.5", 62.5},   {"0", 0},         {"100", 100},          {" 60\n", 60},
      {"1e2", 100},     {"0.5", 0.5},     {"-0", 0},        {"100.0001", std::nullopt}, {"-1", std::nullopt},
      {"", std::nullopt}, {"abc", std::nullopt}, {"60y", std::nullopt}, {"+60", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x3C", std::nullopt}, {"6 0", std::nullopt},
      // clang-format on
  };
  for (const auto& [text, age] : cases) EXPECT_EQ(parse_age(text), age) << '"' << text << '"';
}

TEST(age_text, writes_ages_as_the_page_prints_numbers) {
  // Whole values print with no decimal point, negative zero prints as "0", and 0.1 + 0.2 keeps all
  // 17 significant digits instead of rounding to 0.3.
  const std::pair<double, const char*> cases[] = {
      {27, "27"}, {62.5, "62.5"}, {100, "100"}, {0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const auto& [age, text] : cases) EXPECT_EQ(format_age(age), text);
}

TEST(email_rule, accepts_plain_addresses_only) {
  // The last address is 255 characters. It only shows that this length is refused, not where the
  // limit lies.
  const std::pair<std::string, bool> cases[] = {
      {"a@b.co", true},
      {"first.last+tag@sub.example.org", true},
      {"", false},
      {"@example.com", false},
      {"person@", false},
      {"person@example", false},
      {"person@.example", false},
      {"person@example.", false},
      {"a@b@c.com", false},
      {" person@example.com", false},
      {"per\tson@example.com", false},
      {std::string(250, 'a') + "@b.co", false},
  };
  for (const auto& [email, valid] : cases) EXPECT_EQ(is_valid_email(email), valid) << email;
}

TEST(command_line, options_and_their_errors) {
  auto parse = [](const std::vector<std::string>& args) { return parse_command_line(args); };
  auto defaults = std::get<service_options>(parse({}));
  EXPECT_EQ(defaults.port, 8765);
  EXPECT_FALSE(defaults.faults);
  EXPECT_FALSE(defaults.log_requests);
  EXPECT_EQ(defaults.data_dir.filename(), "orvanta-service");

  auto given = std::get<service_options>(parse({"--port", "0", "--data", "/tmp/x", "--faults", "--log"}));
  EXPECT_EQ(given.port, 0);
  EXPECT_EQ(given.data_dir, "/tmp/x");
  EXPECT_TRUE(given.faults);
  EXPECT_TRUE(given.log_requests);

  // A missing value, a port above 65535 or below 0, digits followed by text, an empty folder and
  // an unknown option each give an error text instead of options.
  const std::vector<std::string> refused[] = {
      {"--port"}, {"--port", "65536"}, {"--port", "-1"}, {"--port", "80x"}, {"--data"}, {"--data", ""}, {"--fast"},
  };
  for (const auto& args : refused) EXPECT_TRUE(std::holds_alternative<std::string>(parse(args))) << args[0];
}

TEST(credit_pack_table, knows_the_three_packs_by_name) {
  EXPECT_EQ(find_credit_pack("30")->credits, 30);
  EXPECT_EQ(find_credit_pack("100")->credits, 100);
  EXPECT_EQ(find_credit_pack("300")->credits, 300);
  // Pack names match exactly, so a trailing blank or any other text finds no pack.
  for (auto unknown : {"", "0", "31", "30 ", "Starter"}) EXPECT_FALSE(find_credit_pack(unknown)) << unknown;
}

TEST(checkout_html, escapes_what_the_account_typed) {
  EXPECT_EQ(escape_html(R"(<a href="x">'&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
  checkout_session session{"cs_test_1", 1, "30", 30, false, false};
  // The account's address is written into the page, so a tag typed in it may appear only escaped.
  auto html = checkout_page(session, "<script>@x.io");
  EXPECT_EQ(html.find("<script>"), std::string::npos);
}

TEST(ageing, strength_grows_with_age_between_its_bounds) {
  EXPECT_DOUBLE_EQ(ageing_strength(0), 0.1);
  EXPECT_DOUBLE_EQ(ageing_strength(100), 1.0);
  for (double age = 0; age < 100; age += 0.5) EXPECT_LE(ageing_strength(age), ageing_strength(age + 0.5)) << age;
  EXPECT_LT(ageing_strength(40), ageing_strength(70));
}

TEST(ageing, keeps_size_and_transparency_and_handles_tiny_pictures) {
  for (std::uint32_t side : {1u, 2u, 3u, 64u}) {
    // Sides 1, 2 and 3 cover the smallest pictures. Every pixel starts red 200 with its alpha set
    // to its byte index mod 256, so alpha varies and any change to it would show.
    rgba_image image{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4, 0)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
      image.pixels[i] = 200;
      image.pixels[i + 3] = static_cast<std::uint8_t>(i % 256);
    }
    auto before = image;
    age_portrait(image, 80);
    ASSERT_EQ(image.pixels.size(), before.pixels.size());
    EXPECT_NE(image.pixels, before.pixels) << side;
    // Only the alpha bytes, every fourth index from 3, must come back unchanged.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) ASSERT_EQ(image.pixels[i], before.pixels[i]);
  }
}

TEST(png, round_trips_and_refuses_what_is_not_a_png) {
  rgba_image image{3, 2, {}};
  for (int i = 0; i < 24; ++i) image.pixels.push_back(static_cast<std::uint8_t>(i * 10));
  auto bytes = encode_png(image);
  auto back = decode_png(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3u);
  EXPECT_EQ(back->height, 2u);
  EXPECT_EQ(back->pixels, image.pixels);
  // Refused inputs are an empty text, a GIF header, and the encoded PNG cut to 20 bytes and to 40
  // bytes.
  for (const std::string& bad : {std::string(), std::string("GIF89a"), bytes.substr(0, 20), bytes.substr(0, 40)}) {
    EXPECT_FALSE(decode_png(bad)) << bad.size();
  }
}

}  // namespace
}  // namespace orvanta_service
