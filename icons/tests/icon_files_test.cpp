// The committed icon files: the sizes and encodings the program and its packaging expect.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "default_window_icon.hpp"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes read_icon_file(const std::string& name) {
    std::ifstream stream(std::string(ORVANTA_ICON_DIR) + "/" + name, std::ios::binary);
    // A missing file is reported but reading goes on with an empty vector, which the callers'
    // checks then fail on.
    EXPECT_TRUE(stream) << name;
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// at() throws on a short file, so a truncated icon fails the test rather than reading past the
// end.
std::uint32_t little16(const bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t little32(const bytes& b, std::size_t at) { return little16(b, at) | little16(b, at + 2) << 16; }
// The first byte is widened before the shift by 24, since a byte of 0x80 or more shifted as an int
// would not fit.
std::uint32_t big32(const bytes& b, std::size_t at) {
    return std::uint32_t{b.at(at)} << 24 | b.at(at + 1) << 16 | b.at(at + 2) << 8 | b.at(at + 3);
}

struct png_header {
    std::uint32_t width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
};

bool is_png(const bytes& b, std::size_t at) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= at + 8 && std::equal(std::begin(signature), std::end(signature), b.begin() + at);
}

// Assumes the IHDR chunk comes first: after 8 signature bytes and its length and type, width sits
// at 16, height at 20, bit depth at 24 and colour type at 25.
png_header png_header_at(const bytes& b, std::size_t at) {
    return {big32(b, at + 16), big32(b, at + 20), b.at(at + 24), b.at(at + 25)};
}

TEST(icon_files, pngs_have_their_sizes_in_8_bit_rgba) {
    const std::pair<const char*, std::uint32_t> files[] = {
        {"16x16.png", 16}, {"32x32.png", 32}, {"128x128.png", 128}, {"128x128@2x.png", 256}};
    for (const auto& [name, size] : files) {
        const bytes png = read_icon_file(name);
        ASSERT_TRUE(is_png(png, 0)) << name;
        const png_header header = png_header_at(png, 0);
        EXPECT_EQ(header.width, size) << name;
        EXPECT_EQ(header.height, size) << name;
        EXPECT_EQ(header.bit_depth, 8) << name;
        // Colour type 6 is RGBA in the PNG standard.
        EXPECT_EQ(header.colour_type, 6) << name;
    }
}

TEST(icon_files, ico_holds_three_32_bit_bitmaps_and_a_256_pixel_png) {
    const bytes ico = read_icon_file("icon.ico");
    // Icon directory: type 1 at offset 2 and the image count at 4, then 16-byte entries from
    // offset 6.
    ASSERT_EQ(little16(ico, 2), 1u);
    ASSERT_EQ(little16(ico, 4), 4u);
    const std::uint32_t sizes[] = {16, 32, 128, 256};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t entry = 6 + 16 * i;
        const std::uint32_t size = sizes[i];
        EXPECT_EQ(ico.at(entry), size % 256) << size;  // 0 stands for 256
        // Each entry holds the bit count at +6, the data size at +8 and the data offset at +12;
        // the 32-pixel entry starts at 6 + 16 = 22.
        EXPECT_EQ(little16(ico, entry + 6), 32u) << size;
        const std::size_t image = little32(ico, entry + 12);
        // The whole image must lie inside the file before its bytes are read.
        ASSERT_LE(image + little32(ico, entry + 8), ico.size()) << size;
        if (size == 256) {
            ASSERT_TRUE(is_png(ico, image));
            EXPECT_EQ(png_header_at(ico, image).width, 256u);
        } else {
            EXPECT_EQ(little32(ico, image), 40u) << size;           // BITMAPINFOHEADER
            EXPECT_EQ(little32(ico, image + 4), size) << size;      // width
            EXPECT_EQ(little32(ico, image + 8), 2 * size) << size;  // colour and mask rows
            EXPECT_EQ(little16(ico, image + 14), 32u) << size;      // bits a pixel
        }
    }
}

TEST(icon_files, window_icon_is_the_16_pixel_image_of_the_ico) {
    const bytes ico = read_icon_file("icon.ico");
    const std::size_t pixels = little32(ico, 6 + 12) + 40;  // 16-pixel bitmap: bottom row first, BGRA
    const auto window_icon = orvanta::default_window_icon_rgba();
    // 16 by 16 pixels at 4 bytes each.
    ASSERT_EQ(window_icon.size(), 1024u);
    for (std::size_t row = 0; row < 16; ++row)
        for (std::size_t column = 0; column < 16; ++column) {
            // Row 0 of the window icon is bitmap row 15; e.g. row 0, column 1 reads at pixels +
            // (15 × 16 + 1) × 4 = pixels + 964.
            const std::size_t bitmap = pixels + ((15 - row) * 16 + column) * 4;
            const std::size_t rgba = (row * 16 + column) * 4;
            // Reorders the bitmap's B, G, R, A into R, G, B, A.
            const std::uint8_t expected[] = {ico.at(bitmap + 2), ico.at(bitmap + 1), ico.at(bitmap),
                                             ico.at(bitmap + 3)};
            for (std::size_t channel = 0; channel < 4; ++channel)
                ASSERT_EQ(window_icon[rgba + channel], expected[channel]) << row << "," << column << "," << channel;
        }
}

TEST(icon_files, icns_elements_are_pngs_of_their_sizes) {
    const bytes icns = read_icon_file("icon.icns");
    ASSERT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
    ASSERT_EQ(big32(icns, 4), icns.size());
    const std::pair<std::string, std::uint32_t> expected[] = {{"icp4", 16}, {"icp5", 32}, {"ic07", 128}, {"ic08", 256}};
    std::size_t at = 8;
    for (const auto& [type, size] : expected) {
        ASSERT_LT(at + 8, icns.size()) << type;
        EXPECT_EQ(std::string(icns.begin() + at, icns.begin() + at + 4), type);
        ASSERT_TRUE(is_png(icns, at + 8)) << type;
        EXPECT_EQ(png_header_at(icns, at + 8).width, size) << type;
        // Each element's length counts its own 8-byte type and length header, so adding it steps
        // to the next element.
        at += big32(icns, at + 4);
    }
    // Nothing may follow the four expected elements.
    EXPECT_EQ(at, icns.size());
}

}  // namespace
