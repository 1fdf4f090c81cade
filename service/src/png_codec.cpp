/*
 * Converts between PNG bytes and rgba_image through libpng's simplified png_image API. decode_png
 * reads the header first and refuses empty or oversized pictures before any pixel buffer is
 * allocated. It then has libpng write 8-bit RGBA into a buffer sized by PNG_IMAGE_SIZE. encode_png
 * writes twice: a first pass with no buffer to learn the size, then a second pass into a string of
 * that size.
 */
#include "png_codec.hpp"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace orvanta_service {

std::optional<rgba_image> decode_png(std::string_view bytes) {
  png_image reader;
  std::memset(&reader, 0, sizeof reader);
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size())) return std::nullopt;
  // Multiplied in 64 bits so two large 32-bit dimensions cannot wrap before the limit check; e.g.
  // 70000 by 70000 gives 4.9e9, well over 40,000,000.
  auto pixel_count = static_cast<std::uint64_t>(reader.width) * reader.height;
  if (pixel_count == 0 || pixel_count > maximum_png_pixels) {
    png_image_free(&reader);
    return std::nullopt;
  }
  // Set after begin_read so libpng converts whatever layout the file holds into four bytes per
  // pixel; PNG_IMAGE_SIZE on the next line depends on this format.
  reader.format = PNG_FORMAT_RGBA;
  rgba_image image{reader.width, reader.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(reader))};
  // A row stride of 0 means rows are packed at width times four bytes, the layout rgba_image::at
  // assumes.
  if (!png_image_finish_read(&reader, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&reader);
    return std::nullopt;
  }
  return image;
}

std::string encode_png(const rgba_image& image) {
  png_image writer;
  std::memset(&writer, 0, sizeof writer);
  writer.version = PNG_IMAGE_VERSION;
  writer.width = image.width;
  writer.height = image.height;
  writer.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only computes the required byte count into size.
  if (!png_image_write_to_memory(&writer, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG size: ") + writer.message);
  }
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&writer, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG write: ") + writer.message);
  }
  // Trimmed to the byte count libpng reports for the actual write.
  bytes.resize(size);
  return bytes;
}

}  // namespace orvanta_service
