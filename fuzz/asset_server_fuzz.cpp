// The asset server's resolution of a request path against a small page-file set: every request is
// answered with one of the files (the entry page at the end of the fallbacks), with its headers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fixture_assets.hpp"
#include "fuzz_check.hpp"
#include "hearth/asset_server.hpp"
#include "hearth/utf8_text.hpp"

namespace {

using orvanta::fuzz::expect;

const hearth::embedded_asset_provider& provider() {
    static const hearth::embedded_asset_provider assets(orvanta::fuzz::fixture_assets());
    return assets;
}

bool is_a_fixture_body(const std::string& body) {
    for (const auto& file : orvanta::fuzz::fixture_files()) {
        if (body == file.content) return true;
        if (file.path.ends_with(".html") && body == hearth::utf8_with_replacement(file.content)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hearth::app_config config;
    const std::string_view request(reinterpret_cast<const char*>(data), size);
    const hearth::asset_response answer = hearth::serve_asset(provider(), request, config);

    expect(answer.status == 200, "the entry page is always there, yet the request was not answered with a file");
    expect(is_a_fixture_body(std::string(answer.body.begin(), answer.body.end())), "the body is no page file");
    const auto type = answer.headers.find("Content-Type");
    expect(type != answer.headers.end() && !type->second.empty(), "no content type");
    const auto origin = answer.headers.find("Access-Control-Allow-Origin");
    expect(origin != answer.headers.end() && origin->second == hearth::app_origin, "no app origin header");
    expect(!answer.headers.contains("Content-Security-Policy"), "a policy header without a configured policy");
    return 0;
}
