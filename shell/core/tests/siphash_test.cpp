#include "hearth/siphash.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using hearth::sip_key;

// The result as bytes: each half little-endian, the first half first (the form in which the
// reference vectors are written).
std::string hex_bytes(hearth::siphash128 hash) {
    std::string text;
    char pair[3];
    for (std::uint64_t half : {hash.first, hash.second})
        for (int i = 0; i < 8; ++i) {
            std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>((half >> (8 * i)) & 0xff));
            text += pair;
        }
    return text;
}

std::vector<std::uint8_t> counting_message(std::size_t length) {
    std::vector<std::uint8_t> message(length);
    for (std::size_t i = 0; i < length; ++i) message[i] = static_cast<std::uint8_t>(i);
    return message;
}

// Key 00 01 .. 0f, message 00 01 .. (length - 1). The 2-4 column matches the reference vectors of
// the SipHash authors; both columns agree with OpenSSL's SIPHASH MAC (size 16, c-rounds and
// d-rounds set), an implementation independent of this one.
struct vector_case {
    std::size_t length;
    const char* siphash_1_3;
    const char* siphash_2_4;
};

const vector_case reference_vectors[] = {
    {0, "E77EBCB22788A5BEFD62DB6ADD303001", "A3817F04BA25A8E66DF67214C7550293"},
    {1, "FC6F370460D3EDA85E0573CC2B2FF063", "DA87C1D86B99AF44347659119B22FC45"},
    {7, "1084B923F2AAE0C3A62F2EC80848AB77", "A1F1EBBED8DBC153C0B84AA61FF08239"},
    {8, "AA12FEE1D5E3DAB4724F16AB35F9C799", "3B62A9BA6258F5610F83E264F31497B4"},
    {9, "81DDB8042CF33994F4720E0094137C42", "264499060AD9BAABC47F8B02BB6D71ED"},
    {15, "C17E5505B2BD526C2921CDEC1E7E0109", "5493E99933B0A8117E08EC0F97CFC3D9"},
    {16, "D0A8D95715518EEBB513B0F83D9E1793", "6EE2A4CA67B054BBFD3315BF85230577"},
    {63, "4C5800E34EFE426F079F6B0AA75260AD", "5150D1772F50834A503E069A973FBD7C"},
    {64, "1253DEF24B4AA5364EC8A759BA6A66C2", "1EAF077DC0D4CD3F8CAD4D383658A74B"},
};

TEST(siphash, matches_reference_vectors_for_both_round_counts) {
    const sip_key key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
    for (const vector_case& row : reference_vectors) {
        const auto message = counting_message(row.length);
        EXPECT_EQ(hex_bytes(hearth::siphash_128(key, message, hearth::siphash_1_3)), row.siphash_1_3)
            << "length " << row.length;
        EXPECT_EQ(hex_bytes(hearth::siphash_128(key, message, hearth::siphash_2_4)), row.siphash_2_4)
            << "length " << row.length;
    }
}

TEST(siphash, is_keyed_with_zero_and_the_table_key_like_the_page_table) {
    // OpenSSL, key bytes 00*8 then 10 32 54 76 98 ba dc fe, message "/index.html".
    const auto hash = hearth::siphash_128(sip_key{0, 0xfedcba9876543210ULL}, std::string_view("/index.html"));
    EXPECT_EQ(hex_bytes(hash), "7FAA6545AB8F5C1D291BDE500AD50F33");
    EXPECT_EQ(hash.first, 0x1D5C8FAB4565AA7FULL);
}

TEST(siphash, text_and_byte_forms_agree) {
    const std::string text = "/assets/index-DAdiZ0gw.js";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    EXPECT_EQ(hearth::siphash_128({1, 2}, text), hearth::siphash_128({1, 2}, bytes));
}

}  // namespace
