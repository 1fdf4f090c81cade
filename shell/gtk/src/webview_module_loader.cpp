#include "webview_module_loader.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace hearth::gtk {

namespace {

std::vector<std::string> module_candidates(bool test_seams) {
    std::vector<std::string> places;
    // The test variant only: e2e tests point this at a missing file to hide the runtime.
    if (const char* forced = test_seams ? std::getenv("HEARTH_TEST_WEBVIEW_MODULE") : nullptr) return {forced};
    std::error_code failure;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (!failure) places.push_back((program.parent_path() / webview_module_file).string());
#ifdef HEARTH_WEBKIT_MODULE_BUILD_PATH
    places.push_back(HEARTH_WEBKIT_MODULE_BUILD_PATH);
#endif
    return places;
}

}  // namespace

std::unique_ptr<webview_module> load_webview_module(bool test_seams) {
    for (const auto& place : module_candidates(test_seams)) {
        if (!std::filesystem::exists(place)) continue;
        // Kept loaded for the life of the process: it registers GObject types.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return nullptr;
        auto make = reinterpret_cast<make_webview_module_fn>(dlsym(module, make_webview_module_symbol));
        return make ? std::unique_ptr<webview_module>(make()) : nullptr;
    }
    return nullptr;
}

}  // namespace hearth::gtk
