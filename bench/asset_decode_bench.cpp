// get_asset of every embedded page file against the brotli command-line decoder on the same
// stored stream, side by side in one run. Prints one line per file and the overall ratio.
// Usage: asset-decode-bench WORK_FOLDER [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hearth/embedded_assets.hpp"
#include "orvanta/page_files.hpp"

extern char** environ;

namespace {

using clock_type = std::chrono::steady_clock;

template <class Work>
double median_ms(int rounds, Work work) {
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        const auto start = clock_type::now();
        work();
        samples.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// `brotli -d -c FILE > /dev/null`, the way a shell runs it.
void run_brotli(const std::string& file) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"brotli", "-d", "-c", file.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "brotli", &actions, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WORK_FOLDER [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path work = argv[1];
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 21;
    std::filesystem::create_directories(work);
    const hearth::embedded_asset_provider assets(orvanta::page_files());

    std::printf("%-32s %10s %12s %12s %8s\n", "file", "bytes", "get_asset ms", "brotli -d ms", "ratio");
    double ours_total = 0, theirs_total = 0;
    for (const auto& [path, stored] : assets.list_assets()) {
        const auto file = work / (std::to_string(std::hash<std::string_view>{}(path)) + ".br");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), stored.size());
        std::size_t size = 0;
        const double ours =
            median_ms(rounds, [&] { size = assets.get_asset(path).value_or(std::vector<std::uint8_t>{}).size(); });
        const double theirs = median_ms(rounds, [&] { run_brotli(file.string()); });
        ours_total += ours;
        theirs_total += theirs;
        std::printf("%-32.*s %10zu %12.3f %12.3f %8.3f\n", static_cast<int>(path.size()), path.data(), size, ours,
                    theirs, ours / theirs);
    }
    std::printf("%-32s %10s %12.3f %12.3f %8.3f\n", "all files", "", ours_total, theirs_total,
                ours_total / theirs_total);
    // What the command costs before it decodes anything: an empty stream (one byte, 0x06).
    const auto empty = work / "empty.br";
    std::ofstream(empty, std::ios::binary).put(0x06);
    std::printf("brotli -d start-up alone (empty stream): %.3f ms\n",
                median_ms(rounds, [&] { run_brotli(empty.string()); }));
    return 0;
}
