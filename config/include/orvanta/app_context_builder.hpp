// The program's whole built-in configuration, made once at start on the context-building thread.
#pragma once

#include <source_location>
#include <string_view>

#include "hearth/app_context.hpp"
#include "hearth/embedded_assets.hpp"

namespace orvanta {

// Builds the app_context around the page files. A step that fails does not return: it ends the
// calling thread through hearth::fail_thread, whose report names `where` (the caller's place).
hearth::app_context build_app_context(hearth::embedded_assets assets,
                                      std::source_location where = std::source_location::current());

// The two texts parsed while the context is built; tests hand in broken ones.
struct parsed_constants {
    std::string_view dev_server_url;
    std::string_view version_text;
};
parsed_constants program_parsed_constants();

hearth::app_context build_app_context_with(const parsed_constants& texts, hearth::embedded_assets assets,
                                           std::source_location where);

}  // namespace orvanta
