#include "hearth/body_stream.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hearth {
namespace {

// A body that arrives in pieces of at most `piece` bytes and announces whatever length it is given.
class piecewise_body final : public body_stream {
public:
    piecewise_body(bytes content, std::size_t piece, std::optional<std::uint64_t> announced)
        : content_(std::move(content)), piece_(piece), announced_(announced) {}
    void read(std::span<std::uint8_t> into, std::function<void(result<std::size_t>)> done) override {
        const std::size_t count = std::min({into.size(), piece_, content_.size() - at_});
        std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
        at_ += count;
        done(count);
    }
    std::optional<std::uint64_t> length() const override { return announced_; }

private:
    bytes content_;
    std::size_t at_ = 0;
    std::size_t piece_;
    std::optional<std::uint64_t> announced_;
};

bytes pattern(std::size_t size) {
    bytes out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return out;
}

result<bytes> read_all(std::shared_ptr<body_stream> body) {
    std::optional<result<bytes>> got;
    read_whole_body(std::move(body), [&got](result<bytes> read) { got = std::move(read); });
    return got.value();
}

// The announced length is the page's word: only a hint for the buffer, never what is read.
TEST(read_whole_body, reads_exactly_the_bytes_that_arrive_whatever_length_was_announced) {
    struct length_case {
        const char* what;
        std::size_t size;
        std::size_t piece;
        std::optional<std::uint64_t> announced;
    };
    constexpr std::size_t mib = 1024 * 1024;
    const std::vector<length_case> cases = {
        {"no body bytes", 0, 1, std::nullopt},
        {"a small body, no length", 17, 5, std::nullopt},
        {"a large body, no length", 3 * mib + 5, mib / 3, std::nullopt},
        {"a large body, its true length", 5 * mib + 7, mib, 5 * mib + 7},
        {"a length shorter than the body", 2 * mib + 1, 4096, 10},
        {"a length longer than the body", 100, 100, 6 * mib},
        {"a length no buffer could hold", 1000, 333, std::uint64_t{1} << 62},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bytes content = pattern(c.size);
        const auto got = read_all(std::make_shared<piecewise_body>(content, c.piece, c.announced));
        ASSERT_TRUE(got);
        EXPECT_EQ(got.value(), content);
    }
}

TEST(read_whole_body, reports_a_read_that_fails) {
    class failing_body final : public body_stream {
    public:
        void read(std::span<std::uint8_t>, std::function<void(result<std::size_t>)> done) override {
            done(error{"the page went away"});
        }
    };
    const auto got = read_all(std::make_shared<failing_body>());
    ASSERT_FALSE(got);
    EXPECT_EQ(got.failure().message, "the page went away");
}

}  // namespace
}  // namespace hearth
