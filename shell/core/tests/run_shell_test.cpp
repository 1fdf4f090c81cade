/*
 * Checks that run_shell ends the process. A fake backend's event loop is told what to answer, and
 * gtest death tests check the exit status and what reaches standard error.
 */
#include <gtest/gtest.h>

#include "shell_fixture.hpp"

namespace hearth {
namespace {

using namespace hearth::testing;

// The record is shared with the fake backend, so setting run_answer before the build decides what
// the loop returns. The access list passed is null.
std::unique_ptr<shell_application> shell_whose_loop_answers(result<int> answer) {
    auto record = std::make_shared<fake_backend_record>();
    record->run_answer = std::move(answer);
    return std::move(build_shell(builder_with_fake(record), context_with(nullptr)).value());
}

TEST(run_shell, ends_the_process_with_the_loops_exit_code_and_reports_nothing) {
    // '^$' requires that nothing is written to standard error.
    EXPECT_EXIT(run_shell(shell_whose_loop_answers(0)), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(run_shell(shell_whose_loop_answers(3)), ::testing::ExitedWithCode(3), "^$");
}

// A loop error exits with 101 after one panic-style line with the source position, then the
// message prefixed with 'Failed to setup app'.
TEST(run_shell, a_run_error_is_a_setup_failure_with_status_101) {
    EXPECT_EXIT(run_shell(shell_whose_loop_answers(
                    error{"runtime error: Could not find the webview runtime, make sure it is installed"})),
                ::testing::ExitedWithCode(101),
                "thread 'main' failed at .*run_shell.cpp:[0-9]+:[0-9]+:\nFailed to setup app: runtime error: Could "
                "not find the webview runtime, make sure it is installed\n");
}

}  // namespace
}  // namespace hearth
