/*
 * Lays the folder's paths out in a perfect hash and compresses each file's bytes on its own
 * asynchronous task, in slot order. It then collects the streams into a table alongside the hash
 * key, the displacements and the entry script's CSP hash.
 */
#include "page_table.hpp"

#include <future>

#include "brotli_compress.hpp"
#include "csp_script_hash.hpp"
#include "hearth/perfect_hash_builder.hpp"

namespace orvanta::embed {

hearth::result<page_table> make_page_table(const std::vector<page_file>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const page_file& file : files) paths.push_back(file.path);
    hearth::result<hearth::perfect_hash_layout> layout = hearth::build_perfect_hash(paths);
    if (!layout) return layout.failure();

    // Every file is stored compressed, each on its own thread.
    std::vector<std::future<std::vector<std::uint8_t>>> streams;
    for (std::size_t key : layout.value().slot_keys)
        streams.push_back(std::async(std::launch::async, [&file = files[key]] { return brotli_compress(file.bytes); }));

    page_table table{layout.value().hash_key, layout.value().displacements, {}, csp_script_hash(files)};
    for (std::size_t slot = 0; slot < streams.size(); ++slot)
        table.slots.push_back({files[layout.value().slot_keys[slot]].path, streams[slot].get()});
    return table;
}

}  // namespace orvanta::embed
