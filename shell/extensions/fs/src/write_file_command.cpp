#include "write_file_command.hpp"

#include "atomic_write.hpp"
#include "fs_texts.hpp"
#include "request_path.hpp"

namespace hearth {
namespace {

std::optional<std::string_view> header(const command_call& call, const char* name) {
    const auto found = call.headers.find(name);
    if (found == call.headers.end()) return std::nullopt;
    return std::string_view(found->second);
}

error forbidden(std::string_view path) { return error{std::string(fs_texts::forbidden_path) + std::string(path)}; }

}  // namespace

result<void> write_file_command(const command_call& call, const fs_access& access, std::string_view working_folder) {
    const auto* body = std::get_if<bytes>(&call.arguments);
    if (!body) return error{std::string(fs_texts::unexpected_body)};
    const auto path_header = header(call, "path");
    if (!path_header) return error{std::string(fs_texts::missing_file_path)};
    auto path = path_from_header(*path_header);
    if (!path) return path.failure();
    if (path.value().empty()) return error{std::string(fs_texts::missing_file_path)};
    auto options = read_write_options(header(call, "options"));
    if (!options) return options.failure();

    if (has_parent_step(path.value())) return forbidden(path.value());
    const std::string absolute = absolute_normal_path(path.value(), working_folder);
    if (!access.admits(absolute, call.grants)) return forbidden(path.value());

    const auto failed = write_whole_file(absolute, *body, options.value());
    if (!failed) return {};
    const auto lead = failed->at == write_failure::stage::open ? fs_texts::open_failed : fs_texts::write_failed;
    return error{std::string(lead) + path.value() + std::string(fs_texts::with_error) + failed->cause};
}

}  // namespace hearth
