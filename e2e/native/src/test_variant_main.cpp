// The test variant's entry: the program with the web-view module that WebKitWebDriver can drive
// and that gives the start-up marks, the test commands, and the variables only it reads:
//   HEARTH_TEST_WEBVIEW_MODULE   the one module file to load (a missing one hides the runtime)
//   HEARTH_TEST_RENDERING        "accelerated" or "unaccelerated" forces the rendering policy
//   HEARTH_TEST_REPORT_START_UP  read by its module: the start-up marks on standard output
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

#include "hearth/fatal_report.hpp"
#include "lib.hpp"
#include "orvanta/test_commands.hpp"

namespace {

std::optional<hearth::gtk::rendering_policy> forced_rendering() {
    const char* forced = std::getenv("HEARTH_TEST_RENDERING");
    if (!forced) return std::nullopt;
    if (std::string_view(forced) == "accelerated") return hearth::gtk::rendering_policy::accelerated;
    if (std::string_view(forced) == "unaccelerated") return hearth::gtk::rendering_policy::unaccelerated;
    return std::nullopt;
}

orvanta::program_variant test_variant() {
    orvanta::program_variant variant;
    variant.backend.module_file = "libhearth_webkit_e2e.so";
    if (const char* module = std::getenv("HEARTH_TEST_WEBVIEW_MODULE")) variant.backend.module_path = module;
    variant.backend.rendering = forced_rendering();
    variant.more_commands = orvanta::add_test_commands;
    return variant;
}

}  // namespace

int main() {
    try {
        orvanta::start_shell(test_variant());
    } catch (const std::exception& failure) {
        hearth::fatal_exit(failure.what());
    }
}
