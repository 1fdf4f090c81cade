/*
 * Reads the optional JSON options header into write_options. A missing header or JSON null gives
 * the defaults. Anything else must be an object whose known keys hold booleans, or permission bits
 * for "mode"; other keys are ignored. truncate defaults to the opposite of append and is forced
 * off whenever append is set.
 */
#include "write_options.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "fs_texts.hpp"

namespace hearth {
namespace {

result<void> read_flag(const nlohmann::json& options, const char* key, bool& into) {
    const auto found = options.find(key);
    // An absent or null key leaves the default already in `into`.
    if (found == options.end() || found->is_null()) return {};
    if (!found->is_boolean()) return error{std::string(fs_texts::bad_options) + "`" + key + "` must be a boolean"};
    into = found->get<bool>();
    return {};
}

}  // namespace

result<write_options> read_write_options(std::optional<std::string_view> header_text) {
    write_options out;
    if (!header_text) return out;
    const auto options = nlohmann::json::parse(*header_text, nullptr, false);
    if (options.is_discarded()) return error{std::string(fs_texts::bad_options) + "not JSON"};
    if (options.is_null()) return out;
    if (!options.is_object()) return error{std::string(fs_texts::bad_options) + "not an object"};
    for (auto [key, flag] : {std::pair{"append", &out.append}, std::pair{"create", &out.create},
                             std::pair{"createNew", &out.create_new}}) {
        if (auto done = read_flag(options, key, *flag); !done) return done.failure();
    }
    // Example: {} ends with truncate true; {"append":true,"truncate":true} ends with truncate
    // false.
    out.truncate = !out.append;
    if (auto done = read_flag(options, "truncate", out.truncate); !done) return done.failure();
    if (out.append) out.truncate = false;  // appending keeps what is there
    if (const auto mode = options.find("mode"); mode != options.end() && !mode->is_null()) {
        // Negative numbers and fractions are not unsigned and are refused; the limit allows all
        // permission bits, setuid, setgid and sticky included.
        if (!mode->is_number_unsigned() || mode->get<std::uint64_t>() > 07777) {
            return error{std::string(fs_texts::bad_options) + "`mode` must be permission bits"};
        }
        out.mode = mode->get<unsigned>();
    }
    return out;
}

}  // namespace hearth
