#include <array>
#include <chrono>
#include <string_view>

#include "credential_texts.hpp"
#include "hearth/credentials.hpp"
#include "hearth/task_runtime.hpp"
#include "secret_store.hpp"
#include "token_filing.hpp"

namespace hearth::credentials {
namespace {

// Long enough for a store or a read (milliseconds), far shorter than a D-Bus timeout or a prompt.
constexpr std::chrono::seconds exit_grace{2};

// One worker: a store followed by a read is read back in that order, and the main thread never
// waits for the Secret Service. It goes with the process's other statics at exit.
struct token_worker {
    task_runtime runtime{1};
    ~token_worker() { runtime.stop_within(exit_grace); }
};

task_runtime& token_runtime() {
    static token_worker worker;
    return worker.runtime;
}

// Runs `ask` on the worker with the program's filing, or answers that there is none.
template <class Ask>
void on_worker(command_call call, Ask ask) {
    auto filing = current_filing();
    if (!filing) return answer_error(call, credential_texts::storage_unavailable(credential_texts::no_filing));
    token_runtime().spawn(
        [call = std::move(call), filing = std::move(*filing), ask = std::move(ask)]() mutable { ask(call, filing); });
}

void read_token(command_call call) {
    on_worker(std::move(call), [](command_call& call, const token_filing& filing) {
        auto token = lookup_token(filing);
        if (!token) return answer_error(call, token.failure().message);
        if (token.value()) answer_ok(call, *token.value());
        else answer_ok(call, nullptr);
    });
}

void store(command_call call) {
    auto token = read_command_arg(call, "store_token", "token");
    if (!token) return answer_error(call, token.failure().message);
    on_worker(std::move(call), [token = std::move(token).value()](command_call& call, const token_filing& filing) {
        auto stored = store_token(filing, token);
        if (stored) answer_ok(call, nullptr);
        else answer_error(call, stored.failure().message);
    });
}

void clear(command_call call) {
    on_worker(std::move(call), [](command_call& call, const token_filing& filing) {
        auto cleared = clear_token(filing);
        if (cleared) answer_ok(call, nullptr);
        else answer_error(call, cleared.failure().message);
    });
}

using operation = void (*)(command_call);
constexpr std::array<std::pair<std::string_view, operation>, 3> operations = {{
    {"read_token", &read_token},
    {"store_token", &store},
    {"clear_token", &clear},
}};

}  // namespace

void add_token_commands(command_table& table, const std::string& admitted_window) {
    for (const auto& [name, run] : operations)
        table.add(std::string(name), {.run = run, .admits = only_window_at_app_origin(admitted_window)});
}

}  // namespace hearth::credentials
