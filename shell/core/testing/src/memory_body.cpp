/*
 * Serves a byte buffer held in memory as a body_stream. Each read copies as many bytes as fit from
 * the current position, advances it and calls done at once with that count, so a read at the end
 * answers 0.
 */
#include "hearth/testing/memory_body.hpp"

#include <algorithm>
#include <cstring>

namespace hearth::testing {
namespace {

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

}  // namespace

std::shared_ptr<body_stream> memory_body(bytes content) { return std::make_shared<memory_stream>(std::move(content)); }

}  // namespace hearth::testing
