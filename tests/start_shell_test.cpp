// The start-up road and its fatal paths, each run in a child process.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdio>
#include <cstring>

#include "fake_platform_backend.hpp"
#include "lib.hpp"
#include "orvanta/app_context_builder.hpp"
#include "orvanta/page_files.hpp"

namespace orvanta {
namespace {

using ::testing::ExitedWithCode;
using testing::fake_platform;
using testing::make_fake_platform;

// The same inputs start_shell uses, except that the context builder and the platform can be
// swapped. page_files is passed as a function, not called here.
start_up_inputs inputs_building_with(context_factory build,
                                     fake_platform platform = fake_platform::loop_ends_normally) {
    return {.page_files = page_files,
            .build_context = std::move(build),
            .context_thread = context_builder_thread,
            .platform = make_fake_platform(platform)};
}

// What start_shell hands in, with a fake platform for the GTK backend.
start_up_inputs inputs_on(fake_platform platform) {
    return inputs_building_with([](hearth::embedded_assets assets) { return build_app_context(std::move(assets)); },
                                platform);
}

// EXPECT_EXIT runs the start-up in a child process. The "^$" pattern requires stderr to stay
// empty.
TEST(start_shell, a_normal_run_ends_with_the_loops_status_and_writes_nothing) {
    EXPECT_EXIT(start_shell_with(inputs_on(fake_platform::loop_ends_normally)), ExitedWithCode(0), "^$");
}

// names_the_plugins makes the fake platform print each registered extension on one line: the
// program's three first, then the shell's own.
TEST(start_shell, registers_fs_dialog_opener_then_the_shells_own_extensions) {
    EXPECT_EXIT(start_shell_with(inputs_on(fake_platform::names_the_plugins)), ExitedWithCode(0),
                "^fs dialog opener path event window webview app resources image menu data-channel \n$");
}

// 101 is the status every fatal start-up path below ends with.
TEST(start_shell, without_a_web_view_runtime_the_setup_fails_with_status_101) {
    EXPECT_EXIT(start_shell_with(inputs_on(fake_platform::runtime_missing)), ExitedWithCode(101),
                "^thread 'main' failed at shell/core/src/run_shell.cpp:[0-9]+:[0-9]+:\nFailed to setup app: runtime "
                "error: Could not find the webview runtime, make sure it is installed\n$");
}

TEST(start_shell, a_shell_that_cannot_be_built_ends_with_status_101) {
    EXPECT_EXIT(start_shell_with(inputs_on(fake_platform::none)), ExitedWithCode(101),
                "^thread 'main' failed at src/lib.cpp:[0-9]+:[0-9]+:\nerror while running orvanta application: no "
                "platform backend is available\n$");
}

// The unclosed bracket makes the address invalid. The failure is reported from the builder thread,
// then main adds one line of its own.
TEST(start_shell, a_failed_context_build_gives_the_threads_report_then_one_line) {
    auto broken_address = [](hearth::embedded_assets assets) {
        return build_app_context_with({"http://[::1", "0.1.0"}, std::move(assets));
    };
    EXPECT_EXIT(start_shell_with(inputs_building_with(broken_address)), ExitedWithCode(101),
                "^thread 'making the generated app context' failed at src/lib.cpp:[0-9]+:[0-9]+:\n"
                "invalid development server address: [^\n]+\n"
                "the generated application context failed during creation\n$");
}

// An exception thrown inside the build is caught on the builder thread and reported under that
// thread's name, not main's.
TEST(start_shell, a_context_build_that_throws_is_reported_by_its_thread) {
    auto throwing = [](const hearth::embedded_assets&) -> hearth::result<hearth::app_context> {
        throw std::runtime_error("no manifests");
    };
    EXPECT_EXIT(start_shell_with(inputs_building_with(throwing)), ExitedWithCode(101),
                "^thread 'making the generated app context' failed at src/context_builder_thread.cpp:[0-9]+:[0-9]+:\n"
                "no manifests\nthe generated application context failed during creation\n$");
}

// If the build ever ran, it would abort, so this status proves the failure happens while the
// thread is being created.
TEST(start_shell, a_context_thread_that_cannot_be_made_ends_with_status_101) {
    start_up_inputs inputs = inputs_building_with(
        [](const hearth::embedded_assets&) -> hearth::result<hearth::app_context> { std::abort(); });
    inputs.context_thread.stack_size = std::size_t{1} << 62;  // more than the address space holds
    EXPECT_EXIT(start_shell_with(std::move(inputs)), ExitedWithCode(101),
                "^thread 'main' failed at src/context_builder_thread.cpp:[0-9]+:[0-9]+:\n"
                "unable to create thread with 8MiB stack: [^\n]+\n$");
}

// The name exceeds Linux's 15-character thread-name limit, so the test below compares only its
// first 15 characters.
TEST(context_builder_thread, has_a_32_character_name_and_an_8_mib_stack) {
    EXPECT_EQ(context_builder_thread.name.size(), 32u);
    EXPECT_EQ(context_builder_thread.stack_size, 8u * 1024 * 1024);
}

TEST(context_builder_thread, runs_the_build_on_a_thread_of_its_own_with_the_reserved_stack) {
    std::string seen_name;
    std::size_t seen_stack = 0;
    bool other_thread = false;
    const auto caller = pthread_self();
    // Empty assets suffice: the build only records facts about the thread it runs on.
    auto context = build_on_thread(context_builder_thread, {}, [&](const hearth::embedded_assets&) {
        // 16 bytes is the buffer pthread_getname_np needs for the 15-character limit plus the
        // terminator.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        seen_name = name;
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &seen_stack);
        pthread_attr_destroy(&attributes);
        other_thread = !pthread_equal(caller, pthread_self());
        return hearth::app_context{};
    });
    EXPECT_TRUE(context.ok());
    EXPECT_TRUE(other_thread);
    EXPECT_EQ(seen_name, context_builder_thread.name.substr(0, 15));
    // GE rather than EQ, since the size reported may be larger than the size asked for.
    EXPECT_GE(seen_stack, 8u * 1024 * 1024);
}

TEST(context_builder_thread, reserves_8_mib_where_threads_get_a_smaller_stack_by_default) {
    // A thread made without its own stack size gets the process's default (usually `ulimit -s`,
    // itself often 8 MiB): lower the default in a child so that only the thread's own setting can
    // give 8 MiB.
    EXPECT_EXIT(
        {
            pthread_attr_t smaller;
            pthread_attr_init(&smaller);
            pthread_attr_setstacksize(&smaller, std::size_t{1} << 20);
            pthread_setattr_default_np(&smaller);
            pthread_attr_destroy(&smaller);
            std::size_t seen_stack = 0;
            build_on_thread(context_builder_thread, {}, [&](const hearth::embedded_assets&) {
                // 8388608 is 8 × 1024 × 1024. With the default lowered to 1 MiB, only the builder
                // thread's own setting can produce it.
                pthread_attr_t attributes;
                pthread_getattr_np(pthread_self(), &attributes);
                pthread_attr_getstacksize(&attributes, &seen_stack);
                pthread_attr_destroy(&attributes);
                return hearth::app_context{};
            });
            std::fprintf(stderr, "stack of %zu bytes\n", seen_stack);
            std::exit(0);
        },
        ExitedWithCode(0), "^stack of 8388608 bytes\n$");
}

}  // namespace
}  // namespace orvanta
