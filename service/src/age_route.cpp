/*
 * Serves POST /age: once require_account finds the account and it shows credits, it reads the
 * form's photo and age, decodes the PNG, ages it in place and writes it under a random hex id in
 * the image folder. A credit is taken only after the file is written. If that fails, the file is
 * removed and 402 is answered; otherwise the image is recorded and its address, age, path,
 * download name and remaining credits are sent.
 */
#include "age_number.hpp"
#include "ageing_filter.hpp"
#include "http_answers.hpp"
#include "png_codec.hpp"
#include "secure_random.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"
#include "signed_in_account.hpp"
#include "stored_image_file.hpp"

#include <cmath>

namespace orvanta_service {
namespace {

constexpr std::size_t image_id_bytes = 16;

struct age_request {
  std::string photo;
  double age = 0;
};

void answer_insufficient_credits(httplib::Response& res) {
  answer_detail(res, 402, texts::insufficient_credits, texts::insufficient_credits_code);
}

std::optional<age_request> read_age_request(const httplib::Request& req, httplib::Response& res) {
  auto photo = form_field(req, "file");
  if (!photo || photo->empty()) {
    answer_detail(res, 400, texts::photo_required);
    return std::nullopt;
  }
  auto age_text = form_field(req, "age");
  auto age = age_text ? parse_age(*age_text) : std::nullopt;
  if (!age) {
    answer_detail(res, 400, texts::invalid_age);
    return std::nullopt;
  }
  return age_request{std::move(*photo), *age};
}

nlohmann::json age_json(double age) {
  // Whole ages go out as JSON integers, 60 rather than 60.0; others stay doubles, 62.5.
  if (std::trunc(age) == age) return static_cast<std::int64_t>(age);
  return age;
}

void render_age(const httplib::Request& req, httplib::Response& res, service_context& context) {
  auto profile = require_account(req, res, context.store);
  if (!profile) return;
  // Answers 402 before the photo is read or decoded; the credit itself is only taken further down.
  if (profile->credits <= 0) return answer_insufficient_credits(res);
  auto request = read_age_request(req, res);
  if (!request) return;
  auto picture = decode_png(request->photo);
  if (!picture) return answer_detail(res, 400, texts::photo_not_png);

  age_portrait(*picture, request->age);
  auto image_id = random_hex(image_id_bytes);
  auto file = image_file(context.image_dir, image_id);
  write_file_atomically(file, encode_png(*picture));

  // The store decides here, not the profile read at the start; nullopt means no credit was taken,
  // so the written file is undone.
  auto credits_left = context.store.take_one_credit(profile->id);
  if (!credits_left) {
    std::filesystem::remove(file);
    return answer_insufficient_credits(res);
  }
  context.store.add_image(image_id, profile->id, request->age);
  answer_json(res, 200,
              {{"image_url", context.base_url + "/images/" + image_id + ".png"},
               {"age", age_json(request->age)},
               {"file_path", file.string()},
               {"filename", "aged-" + format_age(request->age) + ".png"},
               {"credits_remaining", *credits_left}});
}

}  // namespace

void add_age_route(httplib::Server& server, service_context& context) {
  server.Post("/age",
              [&context](const httplib::Request& req, httplib::Response& res) { render_age(req, res, context); });
}

}  // namespace orvanta_service
