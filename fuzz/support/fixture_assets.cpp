/*
 * Builds the fixture page files into an embedded asset table once per process. A perfect hash
 * places the paths, and each content is Brotli-compressed in the slot order that hash gives. A
 * built_table keeps the layout, the compressed streams and the entries beside the assets record
 * made from them. It lives in a function-local static, so fixture_assets hands out the same record
 * on every call. Any failure while building prints a message and aborts the process.
 */
#include "fixture_assets.hpp"

#include <brotli/encode.h>

#include <cstdio>
#include <cstdlib>

#include "hearth/perfect_hash_builder.hpp"

namespace orvanta::fuzz {
namespace {

// The buffer starts at the encoder's upper bound for this input size. BrotliEncoderCompress
// (quality 5) overwrites size with the bytes it wrote, and the resize below trims the buffer to
// that.
std::vector<std::uint8_t> compressed(std::string_view content) {
    std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
    std::vector<std::uint8_t> stream(size);
    if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                               reinterpret_cast<const std::uint8_t*>(content.data()), &size, stream.data())) {
        std::fputs("orvanta-fuzz: brotli compression failed\n", stderr);
        std::abort();
    }
    stream.resize(size);
    return stream;
}

struct built_table {
    hearth::perfect_hash_layout layout;
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<hearth::asset_entry> entries;
    hearth::embedded_assets assets;
};

built_table build() {
    built_table table;
    std::vector<std::string> paths;
    for (const auto& file : fixture_files()) paths.push_back(file.path);
    auto layout = hearth::build_perfect_hash(paths);
    if (!layout) {
        std::fprintf(stderr, "orvanta-fuzz: %s\n", layout.failure().message.c_str());
        std::abort();
    }
    table.layout = std::move(layout).value();
    // slot_keys maps each slot to an index into fixture_files, so the streams come out in slot
    // order. Entry slot then pairs that same file's path with its stream.
    for (std::size_t key : table.layout.slot_keys) table.streams.push_back(compressed(fixture_files()[key].content));
    for (std::size_t slot = 0; slot < table.streams.size(); ++slot)
        table.entries.push_back({fixture_files()[table.layout.slot_keys[slot]].path, table.streams[slot]});
    // The record holds the hash's displacements, the slot-ordered entries and the hash key; its
    // two trailing members are left empty.
    table.assets = {{table.layout.displacements, table.entries, table.layout.hash_key}, {}, {}};
    return table;
}

}  // namespace

const std::vector<fixture_file>& fixture_files() {
    static const std::vector<fixture_file> files = {
        {"/index.html", "<!DOCTYPE html><html><head><title>Orvanta</title></head><body></body></html>"},
        {"/assets/index-abc.js", "console.log('page')"},
        {"/assets/index-abc.css", "body{color:red}"},
        {"/demo/age30.png", "\xff\xd8\xff\xe0 age thirty"},
        {"/about/index.html", "about page"},
        {"/guide.html", "caf\xe9 guide"},
        {"/docs/read me.txt", "spaced"},
        {"/notes/caf\xc3\xa9.txt", "accented"},
        {"/100%.txt", "percent"},
    };
    return files;
}

const hearth::embedded_assets& fixture_assets() {
    static const built_table table = build();
    return table.assets;
}

}  // namespace orvanta::fuzz
