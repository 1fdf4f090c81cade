// The program's whole built-in configuration, made once at start on the context-building thread.
#pragma once

#include <string_view>

#include "hearth/app_context.hpp"
#include "hearth/embedded_assets.hpp"
#include "hearth/result.hpp"

namespace orvanta {

// Builds the app_context around the page files, or gives the error of the first step that failed
// (a text that did not parse, a pattern that did not compile); no partial context is handed out.
hearth::result<hearth::app_context> build_app_context(hearth::embedded_assets assets);

// The two texts parsed while the context is built; tests hand in broken ones.
struct parsed_constants {
    std::string_view dev_server_url;
    std::string_view version_text;
};
parsed_constants program_parsed_constants();

hearth::result<hearth::app_context> build_app_context_with(const parsed_constants& texts,
                                                           hearth::embedded_assets assets);

}  // namespace orvanta
