/*
 * Provides the "fs" shell plugin. initialize builds fs_access from the host's access list, the
 * current user folders and the app identifier, and shares picked_ with it, so paths later allowed
 * through allow_file or allow_directory count in every later check. It registers one command,
 * "write_file", with a streamed body. Each call runs write_file_command on a worker spawned
 * through the host and answers with ok or with the error text.
 */
#include "hearth/fs_plugin.hpp"

#include <unistd.h>

#include <vector>

#include "fs_access.hpp"
#include "hearth/app_context.hpp"
#include "write_file_command.hpp"

namespace hearth {
namespace {

// Read again for each write, so relative paths follow the current folder at that moment; "/" when
// getcwd fails, for instance for a folder path longer than the buffer.
std::string working_folder() {
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
    return "/";
}

class fs_plugin final : public shell_plugin, public fs_runtime_scope {
public:
    std::string_view name() const override { return "fs"; }

    // Must run before any command: host_ and access_ are set only here, and write_file
    // dereferences both. When create fails, nothing is registered.
    result<void> initialize(plugin_host& host, const nlohmann::json&) override {
        auto made = fs_access::create(host.context().access, current_user_folders(),
                                      host.context().config.app_identifier, picked_);
        if (!made) return made.failure();
        host_ = &host;
        access_ = std::move(made).value();
        commands_.add("write_file",
                      {.run = [this](command_call call) { write_file(std::move(call)); }, .streams_body = true});
        return {};
    }

    const command_table& commands() const override { return commands_; }

    void allow_file(const std::string& path) override { picked_->allow_file(path); }
    void allow_directory(const std::string& path, bool recursive) override {
        picked_->allow_directory(path, recursive);
    }

private:
    // The body is read as it arrives, on a worker: the reads wait for the page.
    void write_file(command_call call) {
        host_->spawn([this, call = std::move(call)]() mutable {
            const auto written = write_file_command(call, *access_, working_folder());
            if (written) answer_ok(call, nullptr);
            else answer_error(call, written.failure().message);
        });
    }

    command_table commands_;
    plugin_host* host_ = nullptr;
    // Exists from construction, so a path allowed before initialize is kept; initialize hands this
    // same object to fs_access.
    std::shared_ptr<runtime_path_scope> picked_ = std::make_shared<runtime_path_scope>();
    std::unique_ptr<fs_access> access_;
};

}  // namespace

std::unique_ptr<shell_plugin> make_fs_plugin() { return std::make_unique<fs_plugin>(); }

}  // namespace hearth
