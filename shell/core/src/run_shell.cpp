/*
 * Hands the built application to its own backend's run loop and ends the process with the returned
 * exit code, or exits fatally with the setup-failure text.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hearth/fatal_report.hpp"
#include "hearth/shell.hpp"
#include "shell_texts.hpp"

namespace hearth {

void run_shell(std::unique_ptr<shell_application> application) {
    result<int> ended = application->platform().run(*application);
    if (!ended) fatal_exit(std::string(texts::setup_failed) + ended.failure().message);
    std::fflush(nullptr);
    std::exit(ended.value());
}

}  // namespace hearth
