// The page table the program carries, held against the page build it was made from (dist/): every
// built file is in it under its path, served with its content type, and its bytes are the file's.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hearth/asset_server.hpp"
#include "hearth/embedded_assets.hpp"
#include "orvanta/page_files.hpp"
#include "page_folder.hpp"

namespace {

// how_many is the exact number of built files the pattern must match, checked in the first test.
struct file_kind {
    const char* path_pattern;
    const char* content_type;
    std::size_t how_many;
};

// The built page's files, as the page asks for them; the bundle names carry a hash of their content.
// The ZIP library and the crop component are scripts of their own, loaded when first needed.
const file_kind built_files[] = {
    {R"(/index\.html)", "text/html", 1},
    {R"(/assets/index-[A-Za-z0-9_-]+\.js)", "text/javascript", 1},
    {R"(/assets/jszip-[A-Za-z0-9_-]+\.js)", "text/javascript", 1},
    {R"(/assets/react-easy-crop-[A-Za-z0-9_-]+\.js)", "text/javascript", 1},
    {R"(/assets/index-[A-Za-z0-9_-]+\.css)", "text/css", 1},
    {R"(/[^/]+\.svg)", "image/svg+xml", 1},
    {R"(/demo/(before|age30|age60|age90)\.png)", "image/png", 4},
};

// What a file's name says it holds, and how its first bytes show that they hold it.
struct named_kind {
    const char* ending;
    const char* content_type;
    bool (*holds)(std::string_view bytes);
};

// Text here means no NUL byte anywhere.
bool is_text(std::string_view bytes) { return bytes.find('\0') == std::string_view::npos; }
// Compares only a fixed leading prefix; the rest of the file is not checked.
bool is_png(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"); }
// The file must be text and begin with "<svg" or an XML declaration, so leading whitespace or a
// comment before them fails.
bool is_svg(std::string_view bytes) {
    return is_text(bytes) && (bytes.starts_with("<svg") || bytes.starts_with("<?xml"));
}

const named_kind named_kinds[] = {
    {".html", "text/html", is_text},   {".js", "text/javascript", is_text}, {".css", "text/css", is_text},
    {".svg", "image/svg+xml", is_svg}, {".png", "image/png", is_png},
};

// Returns the first entry whose ending matches; any other ending gives nullptr, which the third
// test reports.
const named_kind* named_kind_of(const std::string& path) {
    for (const auto& kind : named_kinds)
        if (path.ends_with(kind.ending)) return &kind;
    return nullptr;
}

// Compiles each pattern on every call. regex_match needs the whole path to match, and the first
// matching row wins, so "/assets/index-a1.css" matches only the CSS row.
const file_kind* kind_of(const std::string& path) {
    for (const auto& kind : built_files)
        if (std::regex_match(path, std::regex(kind.path_pattern))) return &kind;
    return nullptr;
}

std::vector<orvanta::embed::page_file> built_page() {
    auto files = orvanta::embed::read_page_folder(ORVANTA_BUILT_PAGE_DIR);
    // A failed read is a non-fatal failure and yields an empty list. The first test then compares
    // against an empty set, and the second stops at its empty check.
    EXPECT_TRUE(files.ok()) << (files.ok() ? "" : files.failure().message);
    return files.ok() ? files.value() : std::vector<orvanta::embed::page_file>{};
}

TEST(built_page_table, holds_each_built_file_and_nothing_else) {
    std::set<std::string> built;
    for (const auto& file : built_page()) built.insert(file.path);
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    std::set<std::string> carried;
    for (const auto& [path, stored] : provider.list_assets()) carried.insert(std::string(path));
    // Set equality reports both built files missing from the table and carried paths with no built
    // file.
    EXPECT_EQ(carried, built);

    std::map<const file_kind*, std::size_t> seen;
    for (const auto& path : built) {
        const file_kind* kind = kind_of(path);
        EXPECT_NE(kind, nullptr) << "a built file the page table does not expect: " << path;
        // Paths that no pattern matches are counted under nullptr, which no row looks up.
        ++seen[kind];
    }
    // seen[&kind] inserts 0 for a row nothing matched, so a missing file fails here. A fifth demo
    // image such as "/demo/age45.png" matches no row and is reported by the check above instead.
    for (const auto& kind : built_files) EXPECT_EQ(seen[&kind], kind.how_many) << kind.path_pattern;
}

TEST(built_page_table, serves_every_built_file_with_its_type_and_its_exact_bytes) {
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    const hearth::app_config config;
    const auto files = built_page();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        // The bytes get_asset returns must equal the file on disk byte for byte.
        const auto asset = provider.get_asset(file.path);
        ASSERT_TRUE(asset.has_value()) << file.path;
        EXPECT_EQ(*asset, file.bytes) << file.path;

        const auto response = hearth::serve_asset(provider, file.path, config);
        EXPECT_EQ(response.status, 200) << file.path;
        EXPECT_EQ(response.body, file.bytes) << file.path;
        const file_kind* kind = kind_of(file.path);
        ASSERT_NE(kind, nullptr) << file.path;
        // at throws if the header is absent, which fails the test.
        EXPECT_EQ(response.headers.at("Content-Type"), kind->content_type) << file.path;
        EXPECT_EQ(response.headers.at("Access-Control-Allow-Origin"), hearth::app_origin) << file.path;
    }
}

TEST(built_page_table, every_file_holds_what_its_name_says_and_is_served_as_that) {
    const hearth::embedded_asset_provider provider(orvanta::page_files());
    const hearth::app_config config;
    for (const auto& file : built_page()) {
        // Independent of built_files: the expected type comes from the file's ending, and the
        // file's bytes are checked against it.
        const named_kind* kind = named_kind_of(file.path);
        ASSERT_NE(kind, nullptr) << "a file whose name says nothing of its content: " << file.path;
        const std::string_view bytes(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
        EXPECT_TRUE(kind->holds(bytes)) << file.path << " does not hold " << kind->content_type;
        const auto response = hearth::serve_asset(provider, file.path, config);
        EXPECT_EQ(response.headers.at("Content-Type"), kind->content_type) << file.path;
    }
}

}  // namespace
