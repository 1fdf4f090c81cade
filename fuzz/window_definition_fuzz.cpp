// The window-definition reader over any JSON text: it reads a definition or names the fault, and a
// definition it reads holds the values it was given.
#include <string>

#include "fuzz_check.hpp"
#include "hearth/window_definition.hpp"

namespace {

using nlohmann::json;
using orvanta::fuzz::expect;

bool is_known_fault(const std::string& message) {
    for (const char* start :
         {"window options must be a JSON object", "unknown key `", "duplicate key `", "invalid value for key `"}) {
        if (message.starts_with(start)) return true;
    }
    return false;
}

// A few keys whose value lands in the record unchanged.
void check_values_kept(const json& options, const hearth::window_definition& window) {
    if (auto label = options.find("label"); label != options.end())
        expect(window.label == label->get<std::string>(), "the label was not kept");
    if (auto width = options.find("width"); width != options.end())
        expect(window.width == width->get<double>(), "the width was not kept");
    if (auto url = options.find("url"); url != options.end())
        expect(window.url.value == url->get<std::string>(), "the address was not kept");
    if (!options.contains("title")) expect(window.title == hearth::placeholder_window_title, "no placeholder title");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const json options = json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    if (options.is_discarded()) return -1;  // not JSON: not worth keeping
    const auto window = hearth::read_window_definition(options);
    if (!window) {
        expect(is_known_fault(window.failure().message), "an unexpected fault text", window.failure().message);
        return 0;
    }
    expect(options.is_object(), "a definition read from something that is not an object");
    check_values_kept(options, window.value());
    return 0;
}
