// The call record, a temporary folder in scope and what the write left there, for the write_file tests.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

#include "fs_access.hpp"
#include "hearth/percent_encode.hpp"
#include "hearth/testing/memory_body.hpp"
#include "write_file_command.hpp"

namespace write_file_fixture {

namespace fs = std::filesystem;
using hearth::bytes;
using hearth::command_call;

// Returns the file's bytes unchanged. A missing file leaves the stream failed, so the result is an
// empty string.
inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the file, or truncates an existing one, and writes the content as raw bytes.
inline void put_file(const fs::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary);
    out << content;
}

inline bytes bytes_of(const std::string& text) { return bytes(text.begin(), text.end()); }

class WriteFile : public testing::Test {
public:
    void SetUp() override {
        char name[] = "/tmp/hearth-fs-XXXXXX";
        // mkdtemp fills in the six X characters. ASSERT_NE in SetUp stops the test before any
        // write if it fails.
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        fs::create_directories(root / "denied");
        hearth::scope fs_scope;
        // Everything under the temporary folder is allowed, plus /dev/full, so the device case
        // reaches the type check instead of a scope refusal. The deny rule carves out denied/ for
        // paths that must be refused even inside the allowed tree.
        fs_scope.allow = {{{"path", root.string() + "/**"}}, {{"path", "/dev/full"}}};
        fs_scope.deny = {{{"path", root.string() + "/denied/**"}}};
        auto list = std::make_shared<const hearth::access_list>(
            nullptr, std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
            std::map<std::string, std::vector<hearth::allowed_command>, std::less<>>{},
            std::map<std::uint64_t, hearth::scope>{},
            std::map<std::string, hearth::scope, std::less<>>{{"fs", fs_scope}}, false);
        picked = std::make_shared<hearth::runtime_path_scope>();
        // Starts with no user folders and no picks. Tests add picks later through `picked`, which
        // this access object shares.
        access = std::move(hearth::fs_access::create(list, {}, "com.orvanta.app", picked)).value();
    }
    void TearDown() override { fs::remove_all(root); }

    // Builds the call as a page sends it: a raw body, the path percent-encoded in the `path`
    // header, and an `options` header only when one is given. nullopt therefore tests the
    // absent-header defaults.
    command_call call_for(const std::string& path, const std::string& body,
                          std::optional<std::string> options = std::nullopt) const {
        command_call call;
        call.command = "plugin:fs|write_file";
        call.content_type = "application/octet-stream";
        call.body = hearth::testing::memory_body(bytes_of(body));
        call.headers["path"] = hearth::percent_encode(path, hearth::uri_component_marks);
        if (options) call.headers["options"] = *options;
        return call;
    }
    // The temporary folder is passed as the working folder, so relative paths resolve inside it.
    // Any failure is reduced to its message text.
    std::string run(const command_call& call, hearth::temporaries how = hearth::temporaries::nameless_first) const {
        const auto done = hearth::write_file_command(call, *access, root.string(), how);
        return done ? "ok" : done.failure().message;
    }
    // Any file under root whose name ends in `.part` is treated as a temporary the writer left
    // behind.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.path().filename().string().ends_with(".part")) names.push_back(e.path().string());
        }
        return names;
    }

    fs::path root;
    std::shared_ptr<hearth::runtime_path_scope> picked;
    std::unique_ptr<hearth::fs_access> access;
};

// Runs the call on a thread of its own; `unblock` lets a write that hangs go on, so a failing
// check never leaves the test behind.
inline std::string run_guarded(const WriteFile& fixture, const command_call& call,
                               const std::function<void()>& unblock) {
    // The task refers to fixture and call, so every path waits for it before returning: get on the
    // ready path, wait after unblock.
    auto outcome = std::async(std::launch::async, [&] { return fixture.run(call); });
    if (outcome.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return outcome.get();
    unblock();
    outcome.wait();
    // A hang is reported as this text, which never matches an expected outcome.
    return "still waiting after 10 s";
}

}  // namespace write_file_fixture
