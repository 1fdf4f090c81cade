// write_file's `path` and `options` headers: "<setup>\n<path header>\n<options header>\n<body>" (an
// empty options line sends no options header). The setup's letters say what sits under the name
// before the call (see `entry_at_name`), whether the temporary gets a hidden name as on file systems
// without nameless files ('n' second), and how the body arrives (see `arrival`). Writes land in the
// scratch folder only, also through the links in it that lead out ("away" to a folder, "away.png"
// to a file); every call ends with one of the extension's texts, leaves no temporary file behind,
// never touches another file through a second name, and a failed call leaves the old file as it was.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "fs_access.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "request_path.hpp"
#include "scope_fixture.hpp"
#include "scratch_folder.hpp"
#include "write_file_command.hpp"

namespace {

namespace fs = std::filesystem;
using orvanta::fuzz::expect;
using orvanta::fuzz::scratch_folder;

std::string working_folder() { return scratch_folder() + "/home"; }

// A folder outside the scope, with one file; links in the working folder lead to both.
const std::string& outside_folder() {
    static const std::string& folder = *new std::string([] {
        // Beside the scratch folder (TMPDIR points into the scratch folder by now).
        std::string name = (fs::path(scratch_folder()).parent_path() / "orvanta-fuzz-outside-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(outside_folder(), ignored);
        });
        return name;
    }());
    return folder;
}

constexpr std::string_view outside_content = "outside";

void make_links_out() {
    std::error_code ignored;
    std::ofstream(outside_folder() + "/far.png", std::ios::binary) << outside_content;
    fs::create_directory_symlink(outside_folder(), working_folder() + "/away", ignored);
    fs::create_symlink(outside_folder() + "/far.png", working_folder() + "/away.png", ignored);
}

void check_outside_untouched() {
    std::error_code ignored;
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(outside_folder(), ignored)) {
        (void)entry;
        ++entries;
    }
    expect(entries == 1, "a file was written outside the scope through a link");
    std::ifstream in(outside_folder() + "/far.png", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    expect(text.str() == outside_content, "a file outside the scope was changed through a link");
}

const hearth::fs_access& scratch_access() {
    static const std::unique_ptr<hearth::fs_access> access = [] {
        auto list = orvanta::fuzz::fs_scope_list({scratch_folder() + "/**"}, {working_folder() + "/denied/**"});
        return std::move(hearth::fs_access::create(list, {}, "com.orvanta.app", nullptr)).value();
    }();
    return *access;
}

constexpr std::string_view old_content = "old", other_content = "other";

std::string other_file() { return working_folder() + "/other.png"; }

// A name the setup may put something under: really in the working folder, not other.png, and one
// the system reads whole (a NUL would cut it short, to other.png perhaps).
bool can_set_up(const std::string& target) {
    if (!target.starts_with(working_folder() + "/") || target == other_file()) return false;
    if (target.find('\0') != std::string::npos) return false;
    // Not through the links that lead out ("away/x" is outside).
    std::error_code unresolved;
    const auto real_folder = fs::canonical(fs::path(target).parent_path(), unresolved).string();
    return !unresolved && (real_folder + "/").starts_with(working_folder() + "/");
}

// What the setup's first letter puts under the name: '-' nothing, 'f' a file, 'p' a pipe no one
// reads, 'r' a pipe someone reads, 'h' a second name of other.png, 's' a link to other.png, 'S' a
// link out of the scope. Returns a descriptor to close afterwards, or -1.
int entry_at_name(char kind, const std::string& target) {
    std::error_code ignored;
    std::ofstream(other_file(), std::ios::binary) << other_content;
    if (!can_set_up(target)) return -1;
    if (fs::symlink_status(target, ignored).type() != fs::file_type::not_found) return -1;
    switch (kind) {
        case 'f': std::ofstream(target, std::ios::binary) << old_content; break;
        case 'p': ::mkfifo(target.c_str(), 0666); break;
        case 'r': ::mkfifo(target.c_str(), 0666); return ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
        case 'h': fs::create_hard_link(other_file(), target, ignored); break;
        case 's': fs::create_symlink(other_file(), target, ignored); break;
        case 'S': fs::create_symlink(outside_folder() + "/far.png", target, ignored); break;
        default: break;
    }
    return -1;
}

// The body as the page's request delivers it: whole ('-'), in pieces of one to nine bytes ('1'
// to '9'), or failing half-way ('x').
class arrival final : public hearth::body_stream {
public:
    arrival(std::string_view body, char how) : body_(body), how_(how) {}
    void read(std::span<std::uint8_t> into, std::function<void(hearth::result<std::size_t>)> done) override {
        if (how_ == 'x' && at_ >= body_.size() / 2) return done(hearth::error{"the page went away"});
        std::size_t count = std::min(into.size(), body_.size() - at_);
        if (how_ >= '1' && how_ <= '9') count = std::min<std::size_t>(count, static_cast<std::size_t>(how_ - '0'));
        if (how_ == 'x') count = std::min(count, body_.size() / 2 - at_);
        std::copy_n(body_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
        at_ += count;
        done(count);
    }

private:
    std::string_view body_;
    char how_;
    std::size_t at_ = 0;
};

bool is_page_text(const std::string& message) {
    if (message.ends_with(" with error: the page went away")) return true;
    for (const char* start : {"forbidden path: ", "missing file path", "path is not a valid UTF-8",
                              "invalid write options: ", "invalid file URL: "}) {
        if (message.starts_with(start)) return true;
    }
    const bool failed_io = message.starts_with("failed to open file at path: ") ||
                           message.starts_with("failed to write bytes to file at path: ");
    return failed_io && message.find(" with error: ") != std::string::npos;
}

// The writer's temporaries are named ".<name>.<12 hex digits>.part" beside the target.
bool is_temporary_name(const std::string& name) {
    static const std::regex temporary(R"(^\..*\.[0-9a-f]{12}\.part$)");
    return std::regex_match(name, temporary);
}

bool has_leftover_temporary(const std::string& target) {
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(scratch_folder(), ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->path() != target && is_temporary_name(it->path().filename().string())) return true;
    }
    return false;
}

std::string content_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where the call would write, or nothing when its path does not decode.
std::string target_of(const hearth::command_call& call) {
    const auto path = hearth::path_from_header(call.headers.at("path"));
    return path ? hearth::absolute_normal_path(path.value(), working_folder()) : std::string();
}

bool default_options(const std::optional<std::string>& header) {
    return !header || *header == "null" || *header == "{}";
}

void check_written(const hearth::command_call& call, const std::optional<std::string>& options, std::string_view body) {
    const auto path = hearth::path_from_header(call.headers.at("path"));
    expect(path.ok(), "written to a path that does not decode");
    const std::string absolute = hearth::absolute_normal_path(path.value(), working_folder());
    expect(absolute.starts_with(scratch_folder() + "/"), "written outside the scratch folder", absolute);
    expect(fs::symlink_status(absolute).type() != fs::file_type::not_found, "answered ok but there is no file",
           absolute);
    std::error_code unresolved;
    const auto real_folder = fs::canonical(fs::path(absolute).parent_path(), unresolved).string();
    expect(!unresolved && (real_folder + "/").starts_with(scratch_folder() + "/"),
           "written through a link out of the scratch folder", absolute);
    if (default_options(options) && fs::is_regular_file(absolute))
        expect(content_of(absolute) == body, "the file does not hold the body", absolute);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (orvanta::fuzz::confine_user_folders(), true);
    (void)ready;
    make_links_out();
    orvanta::fuzz::line_reader input(data, size);
    const std::string setup(input.next_line());
    const std::string path_header(input.next_line());
    const std::string_view options_line = input.next_line();
    const std::optional<std::string> options =
        options_line.empty() ? std::nullopt : std::optional<std::string>(options_line);
    const std::string_view body = input.rest();
    const char at_name = setup.size() > 0 ? setup[0] : '-';
    const auto how =
        setup.size() > 1 && setup[1] == 'n' ? hearth::temporaries::named_only : hearth::temporaries::nameless_first;
    const char body_arrival = setup.size() > 2 ? setup[2] : '-';

    hearth::command_call call;
    call.command = "plugin:fs|write_file";
    call.content_type = "application/octet-stream";
    call.body = std::make_shared<arrival>(body, body_arrival);
    call.headers["path"] = path_header;
    if (options) call.headers["options"] = *options;
    const std::string target = target_of(call);
    const int held = entry_at_name(at_name, target);
    const bool old_file = at_name == 'f' && can_set_up(target) && fs::is_regular_file(fs::symlink_status(target));

    const auto written = hearth::write_file_command(call, scratch_access(), working_folder(), how);
    if (held >= 0) ::close(held);
    if (written) {
        expect(body_arrival != 'x' || body.size() < 2, "a body that failed was answered ok");
        expect(at_name != 'p' && at_name != 'r', "a write to a pipe was answered ok", target);
        check_written(call, options, body);
    } else {
        expect(is_page_text(written.failure().message), "an unexpected error text", written.failure().message);
        if (old_file) expect(content_of(target) == old_content, "a failed write changed the old file", target);
    }
    const bool appended = options && options->find("\"append\"") != std::string::npos;
    if (at_name == 'h' && !appended)
        expect(content_of(other_file()) == other_content, "a write through a second name changed another file");
    expect(!has_leftover_temporary(target), "a temporary file was left behind");
    check_outside_untouched();
    orvanta::fuzz::empty_scratch_folder();
    return 0;
}
