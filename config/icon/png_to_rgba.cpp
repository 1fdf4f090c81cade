// Build step: decodes a PNG picture to RGBA (rows top to bottom, red first) and writes it as a C++
// array behind orvanta::default_window_icon_rgba().
//   usage: orvanta-icon-embed PICTURE.png WIDTH HEIGHT OUTPUT.cpp
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

int fail(const std::string& message) {
    std::cerr << "orvanta-icon-embed: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail("usage: orvanta-icon-embed PICTURE.png WIDTH HEIGHT OUTPUT.cpp");
    // atoi gives 0 for non-numeric text, which then fails the size check against the picture.
    const unsigned width = static_cast<unsigned>(std::atoi(argv[2]));
    const unsigned height = static_cast<unsigned>(std::atoi(argv[3]));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) return fail(std::string(argv[1]) + ": " + image.message);
    // The picture must already be at the requested size; nothing is scaled.
    if (image.width != width || image.height != height) {
        png_image_free(&image);
        return fail(std::string(argv[1]) + " is " + std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    // Setting format before finish_read makes libpng convert any colour type to 8-bit RGBA;
    // PNG_IMAGE_SIZE then gives width * height * 4, for example 1024 bytes for 16x16.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows, top row first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return fail(std::string(argv[1]) + ": " + image.message);

    std::ofstream out(argv[4], std::ios::trunc);
    out << "// Generated from " << argv[1] << " at build time.\n"
        << "#include \"default_window_icon.hpp\"\n\nnamespace orvanta {\n\nnamespace {\n"
        << "alignas(4) constexpr std::uint8_t icon_rgba[" << pixels.size() << "] = {";
    for (std::size_t i = 0; i < pixels.size(); ++i)
        out << (i % 16 ? " " : "\n    ") << static_cast<unsigned>(pixels[i]) << ',';
    out << "\n};\n}  // namespace\n\n"
        << "std::span<const std::uint8_t, 16 * 16 * 4> default_window_icon_rgba() { return icon_rgba; }\n\n"
        << "}  // namespace orvanta\n";
    // out.good() is checked once at the end, so any earlier write failure also fails the step.
    return out.good() ? 0 : fail(std::string("cannot write ") + argv[4]);
}
