/*
 * Checks the string-only path helpers against tables of input and expected output. normalize
 * collapses repeated slashes and '.' and '..' segments, and join and resolve combine parts before
 * normalizing. dirname, basename, extname and is_absolute split a path apart. Each failing row
 * names itself by streaming its input into the failure message.
 */
#include <gtest/gtest.h>

#include "../src/path_text.hpp"

namespace hearth::path_text {
namespace {

TEST(path_text, normalize) {
    // An empty path becomes '.', and a trailing slash is removed. A '..' that climbs above the
    // root is dropped, so '/../a' gives '/a', while a relative path keeps its leading '..'
    // segments.
    const std::pair<const char*, const char*> cases[] = {
        {"", "."},
        {".", "."},
        {"/", "/"},
        {"//a//b/", "/a/b"},
        {"a/./b/../c", "a/c"},
        {"/../a", "/a"},
        {"../../a", "../../a"},
        {"a/../..", ".."},
        {"a/..", "."},
        {"/a/b/../../..", "/"},
        {"a/.hidden", "a/.hidden"},
    };
    for (auto [path, expected] : cases) EXPECT_EQ(normalize(path), expected) << path;
}

TEST(path_text, join_and_resolve) {
    using parts = std::vector<std::string>;
    EXPECT_EQ(join(parts{"a", "b", "../c"}), "a/c");
    EXPECT_EQ(join(parts{"/home/u", "", "Pictures/"}), "/home/u/Pictures");
    // In join a later absolute part does not restart the path; '/b' is simply appended.
    EXPECT_EQ(join(parts{"a", "/b"}), "a/b");
    EXPECT_EQ(join(parts{}), ".");
    EXPECT_EQ(resolve(parts{"a", "b"}, "/work"), "/work/a/b");
    // resolve restarts at the last absolute part, so '/etc' discards '/work/a', and then 'x/..'
    // cancels out.
    EXPECT_EQ(resolve(parts{"a", "/etc", "x/.."}, "/work"), "/etc");
    EXPECT_EQ(resolve(parts{}, "/work"), "/work");
}

TEST(path_text, dirname_basename_extname_is_absolute) {
    struct path_case {
        const char* path;
        const char* dir;
        const char* base;
        const char* ext;
    };
    // Only the last dot gives the extension. A name starting with a dot, or ending in one, has no
    // extension.
    const path_case cases[] = {
        {"/home/u/photo.png", "/home/u", "photo.png", "png"},
        {"/home/u/", "/home", "u", ""},
        {"photo.tar.gz", ".", "photo.tar.gz", "gz"},
        {".bashrc", ".", ".bashrc", ""},
        {"/", "/", "", ""},
        {"/top", "/", "top", ""},
        {"a//b", "a", "b", ""},
        {"name.", ".", "name.", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dirname(c.path), c.dir) << c.path;
        EXPECT_EQ(basename(c.path), c.base) << c.path;
        EXPECT_EQ(extname(c.path), c.ext) << c.path;
    }
    // The suffix is stripped only when something is left, so '/a/.png' keeps '.png'.
    EXPECT_EQ(basename("/a/photo.png", ".png"), "photo");
    EXPECT_EQ(basename("/a/.png", ".png"), ".png");
    EXPECT_TRUE(is_absolute("/a"));
    EXPECT_FALSE(is_absolute("a/b"));
    EXPECT_FALSE(is_absolute(""));
}

}  // namespace
}  // namespace hearth::path_text
