// A small page-file table made in the test: each file Brotli-compressed, placed by the perfect hash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include "hearth/embedded_assets.hpp"
#include "hearth/perfect_hash_builder.hpp"

namespace hearth::testing {

// A middling quality keeps fixtures quick to make; any quality gives a complete stream.
inline constexpr int fixture_quality = 5;

// Sizes the buffer by Brotli's worst-case bound, compresses at fixture_quality, then shrinks it to
// the size the encoder wrote. A failed encode only marks the test failed and still returns the
// buffer.
inline std::vector<std::uint8_t> brotli_compress(std::string_view content) {
    std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
    std::vector<std::uint8_t> stream(size);
    const bool done =
        BrotliEncoderCompress(fixture_quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                              reinterpret_cast<const std::uint8_t*>(content.data()), &size, stream.data());
    EXPECT_TRUE(done);
    stream.resize(size);
    return stream;
}

struct fixture_file {
    std::string path;
    std::string content;
};

class asset_fixture {
public:
    // build_perfect_hash returns slot_keys, the index into files for each slot. Paths and streams
    // are stored in slot order so the entries line up with the layout's displacements.
    explicit asset_fixture(const std::vector<fixture_file>& files) {
        std::vector<std::string> paths;
        paths.reserve(files.size());
        for (const fixture_file& file : files) paths.push_back(file.path);
        result<perfect_hash_layout> layout = build_perfect_hash(paths);
        EXPECT_TRUE(layout.ok());
        layout_ = layout.value();
        for (std::size_t key : layout_.slot_keys) {
            paths_.push_back(files[key].path);
            streams_.push_back(brotli_compress(files[key].content));
        }
        // Built once every stream exists. cut_short and overwrite call refresh_entries so the
        // entries carry the changed stream.
        for (std::size_t slot = 0; slot < paths_.size(); ++slot) entries_.push_back({paths_[slot], streams_[slot]});
    }

    // Keeps only the first `kept` bytes of the file's stored stream.
    void cut_short(std::string_view path, std::size_t kept) {
        stream_of(path).resize(kept);
        refresh_entries();
    }

    void overwrite(std::string_view path, std::vector<std::uint8_t> stream) {
        stream_of(path) = std::move(stream);
        refresh_entries();
    }

    // Pairs the layout's displacements and hash key with the current entries and passes the script
    // hashes through.
    embedded_assets assets(std::vector<csp_hash> script_hashes = {}) const {
        return {{layout_.displacements, entries_, layout_.hash_key}, std::move(script_hashes), {}};
    }

    const std::vector<asset_entry>& entries() const { return entries_; }

private:
    // An unknown path marks the test failed and falls back to the first stream, so the caller
    // still has a stream to change.
    std::vector<std::uint8_t>& stream_of(std::string_view path) {
        for (std::size_t slot = 0; slot < paths_.size(); ++slot)
            if (paths_[slot] == path) return streams_[slot];
        ADD_FAILURE() << "no fixture file " << path;
        return streams_.front();
    }

    void refresh_entries() {
        for (std::size_t slot = 0; slot < paths_.size(); ++slot) entries_[slot].data = streams_[slot];
    }

    perfect_hash_layout layout_;
    std::vector<std::string> paths_;
    std::vector<std::vector<std::uint8_t>> streams_;
    std::vector<asset_entry> entries_;
};

}  // namespace hearth::testing
