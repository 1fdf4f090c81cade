// Fuzz inputs as lines of text: the first lines name things, the rest is a body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orvanta::fuzz {

class line_reader {
public:
    line_reader(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    // The text up to the next newline (all that is left when there is none).
    std::string_view next_line() {
        const auto end = rest_.find('\n');
        const std::string_view line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        return line;
    }

    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace orvanta::fuzz
