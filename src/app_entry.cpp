// The process's entry: hands control to start_shell, which ends the process itself.
#include <exception>

#include "hearth/fatal_report.hpp"
#include "lib.hpp"

int main() {
    try {
        orvanta::start_shell();
    } catch (const std::exception& failure) {
        hearth::fatal_exit(failure.what());
    }
}
