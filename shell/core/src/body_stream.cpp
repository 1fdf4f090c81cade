#include "hearth/body_stream.hpp"

#include <algorithm>
#include <cstdint>
#include <future>
#include <new>

#include <sys/mman.h>

namespace hearth {
namespace {

constexpr std::size_t read_chunk = std::size_t{1} << 20;
// The announced length is the page's word: trusted for the first reservation only this far, and
// beyond it only as far as the bytes that really arrived: the buffer doubles, and is grown to the
// announced length at once when that is at most this many times what arrived.
constexpr std::size_t first_reservation = 4 * read_chunk;
constexpr std::size_t announced_trusted_within = 8;

// A large body is backed by huge pages where the kernel offers them: 100 MB then costs 50 page
// faults instead of 25,600, which is most of what holding it costs on a virtual machine.
void advise_huge_pages(bytes& buffer) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t huge_page = std::uintptr_t{2} << 20, page = 4096;
    if (buffer.capacity() < 2 * huge_page) return;
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const auto first = (begin + page - 1) & ~(page - 1), last = (begin + buffer.capacity()) & ~(page - 1);
    madvise(buffer.data() + (first - begin), last - first, MADV_HUGEPAGE);  // a hint: refused is fine
#else
    (void)buffer;
#endif
}

// Reads through one chunk-sized buffer and appends, so the whole body is written once and never
// zero-filled first.
struct whole_read : std::enable_shared_from_this<whole_read> {
    std::shared_ptr<body_stream> body;
    std::optional<std::size_t> limit;
    std::size_t announced = 0;
    bytes data;
    std::unique_ptr<std::uint8_t[]> chunk{new std::uint8_t[read_chunk]};  // left uninitialised
    std::function<void(result<bytes>)> done;

    void next() {
        body->read(std::span(chunk.get(), read_chunk),
                   [self = shared_from_this()](result<std::size_t> got) { self->arrived(std::move(got)); });
    }
    void arrived(result<std::size_t> got) {
        if (!got) return done(got.failure());
        if (got.value() == 0) return done(std::move(data));
        const std::size_t size = data.size() + got.value();
        if (limit && size > *limit) return done(error{std::string(body_too_large)});
        if (size > data.capacity()) grow(size);
        data.insert(data.end(), chunk.get(), chunk.get() + got.value());
        next();
    }
    // Doubles, or takes the announced length where that is ahead and near enough: each move copies
    // and faults in everything so far. The new buffer is advised before the bytes so far are copied
    // in, or the copy would fault it in small pages.
    void grow(std::size_t needed) {
        std::size_t capacity = std::max(needed, 2 * data.capacity());
        if (announced >= needed && (capacity >= announced || announced / announced_trusted_within <= needed))
            capacity = announced;
        bytes larger;
        larger.reserve(capacity);
        advise_huge_pages(larger);
        larger.insert(larger.end(), data.begin(), data.end());
        data.swap(larger);
    }
};

}  // namespace

void read_whole_body(std::shared_ptr<body_stream> body, std::optional<std::size_t> limit,
                     std::function<void(result<bytes>)> done) {
    if (!body) return done(bytes{});
    const std::uint64_t announced = body->length().value_or(0);
    if (limit && announced > *limit) return done(error{std::string(body_too_large)});
    auto reading = std::make_shared<whole_read>();
    reading->limit = limit;
    reading->announced = static_cast<std::size_t>(std::min<std::uint64_t>(announced, SIZE_MAX));
    reading->data.reserve(std::min(reading->announced, first_reservation));
    advise_huge_pages(reading->data);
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
