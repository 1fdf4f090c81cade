/*
 * Carries out write_file. write_file_command checks the content type, the path header and the
 * options, refuses ".." steps, and checks the absolute path against the scopes. write_checked
 * opens the target's folder, checks the folder's real location when it differs from the named
 * path, and hands the open folder and the body to write_whole_file. When that reports a link under
 * the name to follow, the link's target is checked, then written by a second pass that passes
 * at_link::refuse instead of at_link::report.
 */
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

error failed_as(const write_failure& failed, std::string_view path) {
    const auto lead = failed.at == write_failure::stage::open ? fs_texts::open_failed : fs_texts::write_failed;
    return error{std::string(lead) + std::string(path) + std::string(fs_texts::with_error) + failed.cause};
}

// The body as it arrives; the reads wait, so this runs on a worker thread.
body_source streamed(const std::shared_ptr<body_stream>& body) {
    // A null body reads as zero bytes at once.
    return [body](std::span<std::uint8_t> into) -> result<std::size_t> {
        if (!body) return std::size_t{0};
        return read_body_blocking(*body, into);
    };
}

// Writes where `absolute` leads once its folder is checked where it really is; a link under the
// name that the options follow is checked, then written through, once.
result<void> write_checked(const command_call& call, const fs_access& access, const std::string& absolute,
                           std::string_view shown, const body_source& body, const write_options& options,
                           temporaries how, at_link links) {
    // The system would read a name only up to a NUL: another file than the one checked.
    if (absolute.find('\0') != std::string::npos)
        return failed_as({write_failure::stage::open, std::string(fs_texts::nul_in_name)}, shown);
    // "/home/u/a.txt" splits into the folder "/home/u" and the name "a.txt".
    const auto [folder_path, name] = split_last_step(absolute);
    auto opened = open_target_folder(folder_path);
    if (const int* code = std::get_if<int>(&opened))
        return failed_as(failure(write_failure::stage::open, *code), shown);
    const auto& folder = std::get<target_folder>(opened);
    // Example: "/home/u/ln/a.txt" with ln leading to "/data" gives "/data/a.txt", which must be
    // admitted too. A real folder of "/" gives "/a.txt", not "//a.txt".
    const std::string real = (folder.real_path() == "/" ? "" : folder.real_path()) + "/" + name;
    // An unchanged path was already checked by the caller, or before the recursive call.
    if (real != absolute && !access.admits(real, call.grants)) return forbidden(shown);

    auto outcome = write_whole_file(folder, name, body, options, how, links);
    if (std::holds_alternative<written>(outcome)) return {};
    if (const auto* failed = std::get_if<write_failure>(&outcome)) return failed_as(*failed, shown);
    // The name is a link the options follow; its resolved target is checked like a new path.
    const std::string& target = std::get<link_to_follow>(outcome).real_path;
    if (!access.admits(target, call.grants)) return forbidden(shown);
    return write_checked(call, access, target, shown, body, options, how, at_link::refuse);
}

}  // namespace

result<void> write_file_command(const command_call& call, const fs_access& access, std::string_view working_folder,
                                temporaries how) {
    // The content type must equal the octet-stream text exactly.
    if (call.content_type != fs_texts::bytes_type) return error{std::string(fs_texts::unexpected_body)};
    const auto path_header = header(call, "path");
    if (!path_header) return error{std::string(fs_texts::missing_file_path)};
    auto path = path_from_header(*path_header);
    if (!path) return path.failure();
    // An empty header, or one that decodes to nothing, counts as no path.
    if (path.value().empty()) return error{std::string(fs_texts::missing_file_path)};
    auto options = read_write_options(header(call, "options"));
    if (!options) return options.failure();

    // Checked on the path as named, since absolute_normal_path keeps ".." steps as they are.
    if (has_parent_step(path.value())) return forbidden(path.value());
    const std::string absolute = absolute_normal_path(path.value(), working_folder);
    // Errors show the path the page sent, not its absolute form.
    if (!access.admits(absolute, call.grants)) return forbidden(path.value());
    return write_checked(call, access, absolute, path.value(), streamed(call.body), options.value(), how,
                         at_link::report);
}

}  // namespace hearth
