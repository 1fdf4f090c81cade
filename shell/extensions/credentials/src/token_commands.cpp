#include <array>
#include <string_view>

#include "credential_texts.hpp"
#include "hearth/credentials.hpp"
#include "secret_store.hpp"
#include "serial_worker.hpp"

namespace hearth::credentials {
namespace {

serial_worker& worker() {
    static serial_worker instance;
    return instance;
}

void read_token(command_call call) {
    worker().run([call = std::move(call)]() mutable {
        auto token = lookup_token();
        if (!token) return answer_error(call, token.failure().message);
        if (token.value()) answer_ok(call, *token.value());
        else answer_ok(call, nullptr);
    });
}

void store(command_call call) {
    auto token = read_command_arg(call, "store_token", "token");
    if (!token) return answer_error(call, token.failure().message);
    worker().run([call = std::move(call), token = std::move(token).value()]() mutable {
        auto stored = store_token(token);
        if (stored) answer_ok(call, nullptr);
        else answer_error(call, stored.failure().message);
    });
}

void clear(command_call call) {
    worker().run([call = std::move(call)]() mutable {
        auto cleared = clear_token();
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
