/*
 * Wires the shell together and runs it. start_shell fills in the production inputs, and
 * start_shell_with does the rest in a fixed order. Plugins and commands go onto the builder first,
 * then the context is built on its own thread. Next the token filing is set from the context's
 * config, and only then is the shell built and run. A failed context or shell build ends the
 * process.
 */
#include "lib.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "hearth/dialog_plugin.hpp"
#include "hearth/fatal_report.hpp"
#include "hearth/fs_plugin.hpp"
#include "hearth/gtk_backend.hpp"
#include "hearth/opener_plugin.hpp"
#include "hearth/shell.hpp"
#include "orvanta/app_context_builder.hpp"
#include "orvanta/page_files.hpp"
#include "start_up_texts.hpp"
#include "token_store.hpp"

namespace orvanta {

void start_shell(program_variant variant) {
    // An install puts the web-view module there; a build keeps it beside the program.
    if (variant.backend.library_folder.empty()) variant.backend.library_folder = ORVANTA_LIBRARY_FOLDER;
    start_shell_with({
        .page_files = page_files,
        .build_context = build_app_context,
        .context_thread = context_builder_thread,
        .platform = hearth::gtk::make_gtk_backend(std::move(variant.backend)),
        .more_commands = std::move(variant.more_commands),
    });
}

void start_shell_with(start_up_inputs inputs) {
    hearth::shell_builder builder = hearth::new_shell_builder();
    builder.platform = std::move(inputs.platform);
    hearth::register_plugin(builder, hearth::make_fs_plugin());
    hearth::register_plugin(builder, hearth::make_dialog_plugin());
    hearth::register_plugin(builder, hearth::make_opener_plugin({.open_links_in_browser = true}));
    hearth::command_table commands = app_commands();
    // Extra commands join the program's own in the same table before the table is handed to the
    // builder.
    if (inputs.more_commands) inputs.more_commands(commands);
    hearth::set_command_handler(builder, std::move(commands));

    auto context = build_on_thread(inputs.context_thread, inputs.page_files(), std::move(inputs.build_context));
    if (!context) {
        std::cerr << texts::context_failed << std::endl;
        std::exit(hearth::fatal_exit_status);
    }

    // This must come before the shell runs: until a filing exists, every token command answers
    // that storage is unavailable.
    token_store::file_tokens_for(context.value().config);
    auto application = hearth::build_shell(std::move(builder), std::move(context).value());
    if (!application) hearth::fatal_exit(std::string(texts::run_failed) + ": " + application.failure().message);
    hearth::run_shell(std::move(application.value()));
}

}  // namespace orvanta
