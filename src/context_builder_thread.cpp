/*
 * Runs the context build on its own pthread with a chosen stack size and blocks until that thread
 * ends. All data crosses through one heap-allocated handoff: the main thread fills it, the thread
 * writes its result into it, and after the join the main thread moves the result out. A failed
 * build is written as a fatal report and then returned. Failing to create or join the thread ends
 * the process.
 */
#include "context_builder_thread.hpp"

#include <pthread.h>

#include <cstring>
#include <memory>

#include "hearth/fatal_report.hpp"
#include "start_up_texts.hpp"

namespace orvanta {

namespace {

// Everything the thread takes along and hands back; it shares nothing else with the main thread.
struct handoff {
    std::string name;
    hearth::embedded_assets assets;
    context_factory build;
    std::source_location where;
    hearth::result<hearth::app_context> context = hearth::error{"the context was not built"};
};

// Writes the thread's report; a build that throws is reported at the place that caught it.
hearth::error reported(std::string message, std::source_location where = std::source_location::current()) {
    hearth::write_fatal_report(message, where);
    return hearth::error{std::move(message)};
}

void* thread_body(void* argument) {
    auto& work = *static_cast<handoff*>(argument);
    hearth::name_current_thread(work.name);
    try {
        work.context = work.build(std::move(work.assets));
        // A returned error is reported against the caller's `where`, and the context keeps the
        // build's own error.
        if (!work.context) reported(work.context.failure().message, work.where);
    } catch (const std::exception& failure) {
        work.context = reported(failure.what());
    } catch (...) {
        work.context = reported("unknown failure");
    }
    return nullptr;
}

[[noreturn]] void fatal_system_error(std::string_view message, int code) {
    hearth::fatal_exit(std::string(message) + ": " + std::strerror(code));
}

}  // namespace

hearth::result<hearth::app_context> build_on_thread(const thread_settings& settings, hearth::embedded_assets assets,
                                                    context_factory build, std::source_location where) {
    // The handoff is owned here and lives until after the join below, so the thread never sees it
    // freed.
    auto work = std::make_unique<handoff>(
        handoff{.name = settings.name, .assets = std::move(assets), .build = std::move(build), .where = where});

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // A stack size the system rejects, such as one below its minimum, skips thread creation and
    // ends in the same fatal path.
    int failed = pthread_attr_setstacksize(&attributes, settings.stack_size);
    pthread_t thread{};
    if (!failed) failed = pthread_create(&thread, &attributes, thread_body, work.get());
    pthread_attr_destroy(&attributes);
    if (failed) fatal_system_error(texts::thread_not_created, failed);

    if (int join_failed = pthread_join(thread, nullptr)) fatal_system_error(texts::thread_not_joined, join_failed);
    return std::move(work->context);
}

}  // namespace orvanta
