#include "hearth/credentials.hpp"
#include "lib.hpp"

#ifdef ORVANTA_TEST_BUILD
#include "orvanta/test_commands.hpp"
#endif

namespace orvanta {

namespace {

bool greet_command(hearth::command_call& call) {
    if (call.command != "greet") return false;
    auto name = hearth::read_command_arg(call, "greet", "name");
    if (name) hearth::answer_ok(call, greet(name.value()));
    else hearth::answer_error(call, name.failure().message);
    return true;
}

using own_command_handler = bool (*)(hearth::command_call&);

// Each takes the commands it knows and answers them; the first that takes a call ends the search.
constexpr own_command_handler handlers[] = {
    greet_command,
    hearth::credentials::handle_token_command,
#ifdef ORVANTA_TEST_BUILD
    handle_test_command,
#endif
};

}  // namespace

std::string greet(std::string_view name) {
    return "Hello, " + std::string(name) + "! You've been greeted from Native!";
}

bool app_command_handler(hearth::command_call& call) {
    for (own_command_handler handler : handlers)
        if (handler(call)) return true;
    return false;
}

}  // namespace orvanta
