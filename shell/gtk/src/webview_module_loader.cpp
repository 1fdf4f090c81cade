/*
 * Finds the web-view module's file, loads it with dlopen, and asks its exported factory for a
 * module object. A given module_path is the only candidate; otherwise the program's own folder
 * comes first, then library_folder.
 */
#include "webview_module_loader.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

namespace hearth::gtk {

namespace {

std::vector<std::string> module_candidates(const backend_options& options) {
    if (options.module_path) return {*options.module_path};
    std::vector<std::string> places;
    std::error_code failure;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (!failure) places.push_back((program.parent_path() / options.module_file).string());
    if (!options.library_folder.empty())
        places.push_back((std::filesystem::path(options.library_folder) / options.module_file).string());
    return places;
}

}  // namespace

std::unique_ptr<webview_module> load_webview_module(const backend_options& options) {
    for (const auto& place : module_candidates(options)) {
        // Missing candidates are skipped, but the first file that exists decides the outcome: if
        // it fails to load or lacks the factory symbol, later candidates are not tried.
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
