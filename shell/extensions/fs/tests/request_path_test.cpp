// The path texts the write command takes apart before any scope check.
#include <gtest/gtest.h>

#include "request_path.hpp"

namespace {

TEST(ParentSteps, AreFound) {
    // Only a whole `..` component counts, whether it comes first, in the middle or last, with or
    // without a trailing slash.
    for (const char* path : {"/home/ada/../etc/passwd", "..", "../x", "/a/..", "a/../../b", "/a/b/../"}) {
        EXPECT_TRUE(hearth::has_parent_step(path)) << path;
    }
    // Dots inside a longer name and single-dot steps are not parent steps.
    for (const char* path : {"/home/ada/..x", "/a/...", "/a/b..", "/a/./b", ".hidden"}) {
        EXPECT_FALSE(hearth::has_parent_step(path)) << path;
    }
}

TEST(AbsoluteNormalPath, Cases) {
    // Doubled slashes, `.` steps and a trailing slash are dropped, a relative path is joined to
    // the second argument, and the root stays `/`.
    EXPECT_EQ(hearth::absolute_normal_path("/a//b/./c/", "/w"), "/a/b/c");
    EXPECT_EQ(hearth::absolute_normal_path("x/y", "/home/ada"), "/home/ada/x/y");
    EXPECT_EQ(hearth::absolute_normal_path("./x", "/"), "/x");
    EXPECT_EQ(hearth::absolute_normal_path("/", "/w"), "/");
}

}  // namespace
