/*
 * Tests read_whole_body, which drains a body_stream into one byte buffer and hands the result to a
 * callback. piecewise_body hands out its content in pieces of a chosen size and reports whatever
 * length it was given, so a test can make the announced length disagree with what actually
 * arrives. read_all reads the result right after the call returns, so it needs the callback to
 * have run by then; the fakes here call done from inside read. The cases check the bytes returned,
 * the capacity of the buffer, the size limit, and how a failed read is reported.
 */
#include "hearth/body_stream.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hearth {
namespace {

// A body that arrives in pieces of at most `piece` bytes and announces whatever length it is given.
class piecewise_body final : public body_stream {
public:
    // `announced` is independent of `content`, so it can be absent, too short, too long or
    // absurdly large.
    piecewise_body(bytes content, std::size_t piece, std::optional<std::uint64_t> announced)
        : content_(std::move(content)), piece_(piece), announced_(announced) {}
    void read(std::span<std::uint8_t> into, std::function<void(result<std::size_t>)> done) override {
        // Takes the smallest of the room offered, the piece size and what is left. For example,
        // with 17 bytes, pieces of 5 and a large buffer, successive reads yield 5, 5, 5, 2 and
        // then 0 once every byte is out.
        const std::size_t count = std::min({into.size(), piece_, content_.size() - at_});
        std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
        at_ += count;
        // Counts every call, including a final call that yields nothing; the limit test allows one
        // such extra read.
        ++reads_;
        done(count);
    }
    std::optional<std::uint64_t> length() const override { return announced_; }
    int reads() const { return reads_; }

private:
    bytes content_;
    std::size_t at_ = 0;
    std::size_t piece_;
    std::optional<std::uint64_t> announced_;
    int reads_ = 0;
};

// A varying pattern makes pieces that are misplaced or repeated show up in the comparison. The
// byte wraps modulo 256: for example, i = 9 gives 286, stored as 30.
bytes pattern(std::size_t size) {
    bytes out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 31 + 7);
    return out;
}

result<bytes> read_all(std::shared_ptr<body_stream> body) {
    std::optional<result<bytes>> got;
    read_whole_body(std::move(body), std::nullopt, [&got](result<bytes> read) { got = std::move(read); });
    return std::move(*got);  // moved, so the buffer handed over is the one that was read into
}

// The announced length is the page's word: only a hint for the buffer, never what is read.
TEST(read_whole_body, reads_exactly_the_bytes_that_arrive_whatever_length_was_announced) {
    struct length_case {
        const char* what;
        std::size_t size;
        std::size_t piece;
        std::optional<std::uint64_t> announced;
    };
    constexpr std::size_t mib = std::size_t{1} << 20;
    // The announced lengths range from absent to 2^62. The body must come back whole and unchanged
    // in every case, including a 2 MiB + 1 body announced as 10 bytes.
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

// What the buffer holds room for follows what arrived: a page cannot make it reserve memory by
// announcing a length it never sends.
TEST(read_whole_body, reserves_by_what_arrives_not_by_what_is_announced) {
    struct reservation_case {
        const char* what;
        std::size_t size;
        std::optional<std::uint64_t> announced;
        // This is an upper bound only; the exact capacity is left to the growth strategy.
        std::size_t at_most;  // capacity of the bytes handed over
    };
    constexpr std::size_t mib = std::size_t{1} << 20;
    // These bounds encode the rule under test. An announced length up to eight times what arrives
    // may be reserved in full: a 5 MiB body announced as 40 MiB may hold 40 MiB. Past that, the
    // announced length is ignored and growth stays within twice the body, so 40 MiB + 8 allows at
    // most 10 MiB. A few bytes stay within 4 MiB whatever is announced.
    const std::vector<reservation_case> cases = {
        {"a large length, a few bytes", 10, 256 * mib, 4 * mib},
        {"a huge length, a few bytes", 10, std::uint64_t{1} << 40, 4 * mib},
        {"a huge length, a larger body", 9 * mib, std::uint64_t{1} << 40, 18 * mib},
        {"the true length of a large body", 100 * mib, 100 * mib, 100 * mib},
        {"eight times the body", 5 * mib, 40 * mib, 40 * mib},
        {"more than eight times the body", 5 * mib, 40 * mib + 8, 10 * mib},
        {"no length, a large body", 9 * mib, std::nullopt, 18 * mib},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = read_all(std::make_shared<piecewise_body>(pattern(c.size), mib, c.announced));
        ASSERT_TRUE(got);
        EXPECT_EQ(got.value().size(), c.size);
        EXPECT_LE(got.value().capacity(), c.at_most);
    }
}

// The limit is 1000 bytes and the pieces are one byte each, so the read count equals the bytes
// taken.
TEST(read_whole_body, stops_at_the_limit) {
    struct limit_case {
        const char* what;
        std::size_t size;
        std::optional<std::uint64_t> announced;
        bool ok;
        int reads_at_most;
    };
    // A zero read bound for "announced past the limit" means the announced 1001 is refused before
    // any read. An announced 10 does not excuse 5000 bytes that then arrive.
    const std::vector<limit_case> cases = {
        {"up to the limit", 1000, std::nullopt, true, 1000},
        {"past the limit, unannounced", 1001, std::nullopt, false, 1000},
        {"announced past the limit", 1001, 1001, false, 0},
        {"announced within, sent past", 5000, 10, false, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto body = std::make_shared<piecewise_body>(pattern(c.size), 1, c.announced);
        std::optional<result<bytes>> got;
        // Passing `body` keeps the test's own reference, so its read count can be inspected
        // afterwards.
        read_whole_body(body, 1000, [&got](result<bytes> read) { got = std::move(read); });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->ok(), c.ok);
        if (!c.ok) {
            EXPECT_EQ(got->failure().message, body_too_large);
        }
        // The extra read allowed is the one that finds the end, or the byte past the limit. For
        // example, 1001 one-byte bytes give 1001 reads.
        EXPECT_LE(body->reads(), c.reads_at_most + 1);
    }
}

TEST(read_whole_body, reports_a_read_that_fails) {
    class failing_body final : public body_stream {
    public:
        void read(std::span<std::uint8_t>, std::function<void(result<std::size_t>)> done) override {
            // Fails on the first read with no bytes; the message must reach the caller unchanged.
            done(error{"the page went away"});
        }
    };
    const auto got = read_all(std::make_shared<failing_body>());
    ASSERT_FALSE(got);
    EXPECT_EQ(got.failure().message, "the page went away");
}

}  // namespace
}  // namespace hearth
