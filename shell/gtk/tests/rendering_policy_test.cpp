/*
 * Checks that rendering is unaccelerated without a render node or when LIBGL_ALWAYS_SOFTWARE asks
 * for it, and that render nodes are found by file name in a device folder.
 */
#include "rendering_policy.hpp"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace hearth::gtk {
namespace {

struct policy_case {
    const char* libgl_always_software;
    bool has_render_node;
    rendering_policy expected;
};

TEST(RenderingPolicy, SoftwareWithoutRenderNodeOrWhenMesaIsToldSo) {
    // With a render node, only "1" and "true" switch to software, while unset, "", "0", "false"
    // and "no" keep acceleration. Without a node, the result is unaccelerated whatever the
    // variable says.
    const policy_case cases[] = {
        {nullptr, true, rendering_policy::accelerated},  {"", true, rendering_policy::accelerated},
        {"0", true, rendering_policy::accelerated},      {"false", true, rendering_policy::accelerated},
        {"no", true, rendering_policy::accelerated},     {"1", true, rendering_policy::unaccelerated},
        {"true", true, rendering_policy::unaccelerated}, {nullptr, false, rendering_policy::unaccelerated},
        {"0", false, rendering_policy::unaccelerated},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose_rendering_policy({c.libgl_always_software, c.has_render_node}), c.expected)
            << (c.libgl_always_software ? c.libgl_always_software : "(unset)") << " node " << c.has_render_node;
}

TEST(RenderingPolicy, FindsARenderNodeAmongTheCardNodes) {
    // The process id in the name keeps concurrent runs apart. Each file only has to exist, so it
    // gets a single byte.
    const auto folder = std::filesystem::temp_directory_path() / ("dri-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "card0").put('x');
    EXPECT_FALSE(has_render_node(folder.string())) << "a display node alone offers no render node";
    std::ofstream(folder / "renderD128").put('x');
    EXPECT_TRUE(has_render_node(folder.string()));
    EXPECT_FALSE(has_render_node((folder / "missing").string()));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace hearth::gtk
