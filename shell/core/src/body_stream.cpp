#include "hearth/body_stream.hpp"

#include <algorithm>
#include <cstring>
#include <future>

namespace hearth {
namespace {

constexpr std::size_t first_buffer = 64 * 1024;
constexpr std::uint64_t largest_hint = std::uint64_t{1} << 31;

class memory_stream final : public body_stream {
public:
    explicit memory_stream(bytes content) : content_(std::move(content)) {}
    void read(std::span<std::uint8_t> into, std::function<void(result<std::size_t>)> done) override {
        const std::size_t count = std::min(into.size(), content_.size() - at_);
        if (count > 0) std::memcpy(into.data(), content_.data() + at_, count);
        at_ += count;
        done(count);
    }
    std::optional<std::uint64_t> length() const override { return content_.size(); }

private:
    bytes content_;
    std::size_t at_ = 0;
};

struct whole_read : std::enable_shared_from_this<whole_read> {
    std::shared_ptr<body_stream> body;
    bytes data;
    std::size_t filled = 0;
    std::function<void(result<bytes>)> done;

    void next() {
        if (filled == data.size()) data.resize(std::max(data.size() * 2, first_buffer));
        body->read(std::span(data.data() + filled, data.size() - filled),
                   [self = shared_from_this()](result<std::size_t> got) { self->arrived(std::move(got)); });
    }
    void arrived(result<std::size_t> got) {
        if (!got) return done(got.failure());
        if (got.value() == 0) {
            data.resize(filled);
            return done(std::move(data));
        }
        filled += got.value();
        next();
    }
};

}  // namespace

std::shared_ptr<body_stream> memory_body(bytes content) { return std::make_shared<memory_stream>(std::move(content)); }

void read_whole_body(std::shared_ptr<body_stream> body, std::function<void(result<bytes>)> done) {
    if (!body) return done(bytes{});
    auto reading = std::make_shared<whole_read>();
    // One byte more than the announced length, so a body of exactly that size ends without growing.
    const std::uint64_t hint = std::min(body->length().value_or(0), largest_hint) + 1;
    reading->data.resize(std::max<std::size_t>(static_cast<std::size_t>(hint), first_buffer));
    reading->body = std::move(body);
    reading->done = std::move(done);
    reading->next();
}

result<std::size_t> read_body_blocking(body_stream& body, std::span<std::uint8_t> into) {
    std::promise<result<std::size_t>> arrived;
    auto outcome = arrived.get_future();
    body.read(into, [&arrived](result<std::size_t> got) { arrived.set_value(std::move(got)); });
    return outcome.get();
}

}  // namespace hearth
