/*
 * Serves stored PNG files by id at /images/<32 lowercase hex>.png. The store must know the id
 * before the file is read, and a missing record or an unreadable file both give the same 404.
 */
#include "http_answers.hpp"
#include "service_routes.hpp"
#include "service_texts.hpp"
#include "stored_image_file.hpp"

namespace orvanta_service {
namespace {

void serve_image(const httplib::Request& req, httplib::Response& res, service_context& context) {
  const std::string image_id = req.matches[1];
  auto bytes =
      context.store.has_image(image_id) ? read_whole_file(image_file(context.image_dir, image_id)) : std::nullopt;
  if (!bytes) return answer_detail(res, 404, texts::not_found);
  // Cached publicly for a year (31536000 seconds) and marked immutable, so clients reuse the bytes
  // for an id without asking again.
  res.set_header("Cache-Control", "public, max-age=31536000, immutable");
  res.set_content(*bytes, "image/png");
}

}  // namespace

void add_image_route(httplib::Server& server, service_context& context) {
  server.Get(R"(/images/([0-9a-f]{32})\.png)",
             [&context](const httplib::Request& req, httplib::Response& res) { serve_image(req, res, context); });
}

}  // namespace orvanta_service
