#include <array>
#include <chrono>
#include <string_view>

#include "hearth/task_runtime.hpp"
#include "secret_store.hpp"
#include "token_filing.hpp"
#include "token_store.hpp"
#include "token_texts.hpp"

namespace orvanta::token_store {
namespace {

// Long enough for a store or a read (milliseconds), far shorter than a D-Bus timeout or a prompt.
constexpr std::chrono::seconds exit_grace{2};

// One worker: a store followed by a read is read back in that order, and the main thread never
// waits for the Secret Service. It goes with the process's other statics at exit.
struct token_worker {
    hearth::task_runtime runtime{1};
    ~token_worker() { runtime.stop_within(exit_grace); }
};

hearth::task_runtime& token_runtime() {
    static token_worker worker;
    return worker.runtime;
}

// Runs `ask` on the worker with the program's filing, or answers that there is none.
template <class Ask>
void on_worker(hearth::command_call call, Ask ask) {
    auto filing = current_filing();
    if (!filing) return hearth::answer_error(call, token_texts::storage_unavailable(token_texts::no_filing));
    token_runtime().spawn(
        [call = std::move(call), filing = std::move(*filing), ask = std::move(ask)]() mutable { ask(call, filing); });
}

void read_token(hearth::command_call call) {
    on_worker(std::move(call), [](hearth::command_call& call, const token_filing& filing) {
        auto token = lookup_token(filing);
        if (!token) return hearth::answer_error(call, token.failure().message);
        if (token.value()) hearth::answer_ok(call, *token.value());
        else hearth::answer_ok(call, nullptr);
    });
}

void store(hearth::command_call call) {
    auto token = hearth::read_command_arg(call, "store_token", "token");
    if (!token) return hearth::answer_error(call, token.failure().message);
    on_worker(std::move(call),
              [token = std::move(token).value()](hearth::command_call& call, const token_filing& filing) {
                  auto stored = store_token(filing, token);
                  if (stored) hearth::answer_ok(call, nullptr);
                  else hearth::answer_error(call, stored.failure().message);
              });
}

void clear(hearth::command_call call) {
    on_worker(std::move(call), [](hearth::command_call& call, const token_filing& filing) {
        auto cleared = clear_token(filing);
        if (cleared) hearth::answer_ok(call, nullptr);
        else hearth::answer_error(call, cleared.failure().message);
    });
}

using operation = void (*)(hearth::command_call);
constexpr std::array<std::pair<std::string_view, operation>, 3> operations = {{
    {"read_token", &read_token},
    {"store_token", &store},
    {"clear_token", &clear},
}};

}  // namespace

void add_token_commands(hearth::command_table& table, const std::string& admitted_window) {
    for (const auto& [name, run] : operations)
        table.add(std::string(name), {.run = run, .admits = hearth::only_window_at_app_origin(admitted_window)});
}

}  // namespace orvanta::token_store
