// The cost of one access check: find_grants over the program's own access list, for the calls a
// page makes (granted, ungranted, from a window without the capability), beside the cheapest
// lookup of the same command in the same table (a plain ordered-map find).
#include <benchmark/benchmark.h>

#include <string>

#include "orvanta/access.hpp"

namespace {

const hearth::access_list& program_access_list() {
    static const auto list = orvanta::build_access_list();
    return *list;
}

hearth::call_site main_window_call(std::string_view command) {
    return {.command = command,
            .window_label = "main",
            .webview_label = "main",
            .page_is_local = true,
            .page_origin = "app://localhost"};
}

// Times find_grants for one call site, once it has checked that the answer is the expected one.
void time_check(benchmark::State& state, const hearth::call_site& site, bool granted) {
    const auto& list = program_access_list();
    if (list.find_grants(site).has_value() != granted) {
        state.SkipWithError(granted ? "the call is not granted" : "the call is granted");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(list.find_grants(site));
}

void granted_write_file(benchmark::State& state) { time_check(state, main_window_call("plugin:fs|write_file"), true); }

void granted_save_dialog(benchmark::State& state) { time_check(state, main_window_call("plugin:dialog|save"), true); }

void refused_unknown_command(benchmark::State& state) {
    time_check(state, main_window_call("plugin:fs|no_such_command"), false);
}

void refused_other_window(benchmark::State& state) {
    auto site = main_window_call("plugin:fs|write_file");
    site.window_label = site.webview_label = "stripe-checkout-1765850000000";
    time_check(state, site, false);
}

// The floor: finding the command's entry in the allow table, without matching or copying.
void table_lookup_only(benchmark::State& state) {
    const auto& table = program_access_list().allow_table();
    const std::string_view command = "plugin:fs|write_file";
    for (auto _ : state) benchmark::DoNotOptimize(table.find(command));
}

}  // namespace

BENCHMARK(granted_write_file);
BENCHMARK(granted_save_dialog);
BENCHMARK(refused_unknown_command);
BENCHMARK(refused_other_window);
BENCHMARK(table_lookup_only);
BENCHMARK_MAIN();
