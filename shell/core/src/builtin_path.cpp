/*
 * Offers the page's path commands: text operations on one path or on a list of paths, and
 * resolution of a numbered base folder through the shell's path variables. Most commands are built
 * from two wrappers that read the argument, run a path_text function, and answer either its result
 * or the argument error. basename and resolve_directory read their two arguments themselves.
 * Relative paths given to resolve are taken against the process's working folder.
 */
#include <filesystem>

#include "builtin_args.hpp"
#include "builtin_plugins.hpp"
#include "hearth/app_context.hpp"
#include "hearth/path_variables.hpp"
#include "path_text.hpp"
#include "table_plugin.hpp"

namespace hearth {

namespace {

using paths = std::vector<std::string>;

// A command on one `path` argument that answers a JSON value.
template <class Function>
table_plugin::command_function on_path(std::string_view command, Function answer_for) {
    // The command name is copied into the closure, so the closure does not depend on the view it
    // was given.
    return [command = std::string(command), answer_for](plugin_host&, command_call& call) {
        auto path = read_command_arg(call, command, "path");
        answer_result(call, path ? result<json>(answer_for(path.value())) : result<json>(path.failure()));
    };
}

// A command on a `paths` list.
template <class Function>
table_plugin::command_function on_paths(std::string_view command, Function answer_for) {
    return [command = std::string(command), answer_for](plugin_host&, command_call& call) {
        // A value that is not a list of strings fails with the codec's type-mismatch message.
        auto parts = read_command_as<paths>(call, command, "paths");
        answer_result(call, parts ? result<json>(answer_for(parts.value())) : result<json>(parts.failure()));
    };
}

void basename_command(plugin_host&, command_call& call) {
    auto path = read_command_arg(call, "basename", "path");
    // Both arguments are read before either is checked, so a bad path is reported ahead of a bad
    // ext. An absent or null ext strips nothing.
    auto ext = read_optional_as<std::string>(call, "basename", "ext");
    if (!path) return answer_error(call, path.failure().message);
    if (!ext) return answer_error(call, ext.failure().message);
    answer_ok(call, path_text::basename(path.value(), ext.value().value_or("")));
}

// The page API's numbering of the base folders, and the path variable each stands for.
constexpr std::pair<int, std::string_view> base_directories[] = {
    {1, "$AUDIO"},      {2, "$CACHE"},    {3, "$CONFIG"},        {4, "$DATA"},      {5, "$LOCALDATA"}, {6, "$DOCUMENT"},
    {7, "$DOWNLOAD"},   {8, "$PICTURE"},  {9, "$PUBLIC"},        {10, "$VIDEO"},    {11, "$RESOURCE"}, {12, "$TEMP"},
    {13, "$APPCONFIG"}, {14, "$APPDATA"}, {15, "$APPLOCALDATA"}, {16, "$APPCACHE"}, {17, "$APPLOG"},   {18, "$DESKTOP"},
    {19, "$EXE"},       {20, "$FONT"},    {21, "$HOME"},         {22, "$RUNTIME"},  {23, "$TEMPLATE"},
};

result<json> resolve_directory(const command_call& call, std::string_view app_identifier) {
    auto directory = read_command_as<int>(call, "resolve_directory", "directory");
    auto path = read_optional_as<std::string>(call, "resolve_directory", "path");
    if (!directory) return directory.failure();
    if (!path) return path.failure();
    // Linear search: for example, directory 14 picks "$APPDATA", which is resolved for this app's
    // identifier and then joined with the optional path.
    for (auto [number, variable] : base_directories) {
        if (number != directory.value()) continue;
        auto folder = resolve_path_variable(variable, current_user_folders(), app_identifier);
        // A number in the table whose variable cannot be resolved on this machine answers "unknown
        // path". A number outside 1 to 23 falls through to the error below.
        if (!folder) return error{"unknown path"};
        return json(path_text::join({*folder, path.value().value_or("")}));
    }
    return error{"unknown base directory " + std::to_string(directory.value())};
}

void resolve_directory_command(plugin_host& host, command_call& call) {
    answer_result(call, resolve_directory(call, host.context().config.app_identifier));
}

std::string working_folder() {
    std::error_code failed;
    auto here = std::filesystem::current_path(failed);
    // If the working folder cannot be read, resolve works against the root instead of failing.
    return failed ? "/" : here.string();
}

}  // namespace

std::unique_ptr<shell_plugin> make_path_plugin() {
    return std::make_unique<table_plugin>(
        "path",
        table_plugin::function_table{
            {"normalize", on_path("normalize", [](const std::string& p) { return path_text::normalize(p); })},
            {"dirname", on_path("dirname", [](const std::string& p) { return path_text::dirname(p); })},
            {"extname", on_path("extname", [](const std::string& p) { return path_text::extname(p); })},
            {"is_absolute", on_path("is_absolute", [](const std::string& p) { return path_text::is_absolute(p); })},
            {"basename", basename_command},
            {"resolve_directory", resolve_directory_command},
            {"join", on_paths("join", [](const paths& parts) { return path_text::join(parts); })},
            {"resolve",
             on_paths("resolve", [](const paths& parts) { return path_text::resolve(parts, working_folder()); })},
        });
}

}  // namespace hearth
