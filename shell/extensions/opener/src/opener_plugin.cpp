/*
 * The opener plugin offers two commands, open_url and reveal_item_in_dir. Each reads one string
 * argument, turns it into an address and hands that address to the platform's default handler
 * through the host's spawn. initialize must succeed before any command runs: it compiles the
 * program's "opener" global scope into scope_ and stores host_, which open_on_worker dereferences.
 * Only open_url is checked against that scope; reveal_item_in_dir relies on
 * containing_folder_address to reject a path. The page script is returned only when
 * open_links_in_browser was set.
 */
#include "hearth/opener_plugin.hpp"

#include "hearth/app_context.hpp"
#include "hearth/backend.hpp"
#include "link_page_script.hpp"
#include "opener_texts.hpp"
#include "reveal_address.hpp"
#include "url_scope.hpp"

namespace hearth {
namespace {

// Returns nullopt unless the arguments are a JSON object holding a string under key, so a missing,
// null or non-string "with" all count as asking for the default handler.
std::optional<std::string> optional_text(const command_call& call, const char* key) {
    const auto* arguments = std::get_if<json>(&call.arguments);
    if (!arguments || !arguments->is_object()) return std::nullopt;
    const auto found = arguments->find(key);
    if (found == arguments->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

class opener_plugin final : public shell_plugin {
public:
    explicit opener_plugin(opener_options options) : options_(options) {
        // The lambdas capture this, so the command table is only valid while the plugin lives;
        // each handler takes the call by value and moves it on to the worker.
        commands_.add("open_url", {.run = [this](command_call call) { open_url(std::move(call)); }});
        commands_.add("reveal_item_in_dir",
                      {.run = [this](command_call call) { reveal_item_in_dir(std::move(call)); }});
    }

    std::string_view name() const override { return "opener"; }

    std::string page_script() const override {
        return options_.open_links_in_browser ? std::string(link_page_script) : std::string();
    }

    // With no access list or no "opener" entry, scope_ keeps empty allow and deny lists, and
    // url_admitted then refuses every address. A malformed entry fails here before host_ is set.
    result<void> initialize(plugin_host& host, const nlohmann::json&) override {
        if (host.context().access) {
            if (const scope* entries = host.context().access->global_scope("opener")) {
                auto typed = typed_url_scope(*entries);
                if (!typed) return typed.failure();
                scope_ = std::move(typed).value();
            }
        }
        // Set only after the scope compiled, and open_on_worker dereferences it, so commands must
        // not run before a successful initialize.
        host_ = &host;
        return {};
    }

    const command_table& commands() const override { return commands_; }

private:
    void open_url(command_call call) {
        auto url = read_command_arg(call, "open_url", "url");
        if (!url) return answer_error(call, url.failure().message);
        // Passing "with" matters: a rule matches only when its application equals the one asked
        // for, so a named application is refused by rules that name none.
        if (!url_admitted(scope_, url.value(), optional_text(call, "with"))) {
            return answer_error(call, opener_texts::not_allowed_url(url.value()));
        }
        open_on_worker(std::move(call), std::move(url).value());
    }

    void reveal_item_in_dir(command_call call) {
        auto path = read_command_arg(call, "reveal_item_in_dir", "path");
        if (!path) return answer_error(call, path.failure().message);
        auto folder = containing_folder_address(path.value());
        if (!folder) return answer_error(call, folder.failure().message);
        open_on_worker(std::move(call), std::move(folder).value());
    }

    // Starting the handler may take a moment; it runs off the main thread.
    void open_on_worker(command_call call, std::string address) {
        // The call and address are moved into the task, so the answer is sent from the worker
        // after the handler returns; the task also uses this, so the plugin must outlive it.
        host_->spawn([this, call = std::move(call), address = std::move(address)]() mutable {
            auto opened = host_->platform().open_with_default_handler(address);
            if (opened) answer_ok(call, nullptr);
            else answer_error(call, opened.failure().message);
        });
    }

    opener_options options_;
    command_table commands_;
    plugin_host* host_ = nullptr;
    // Filled by initialize; a default-constructed scope has no rules and admits nothing.
    url_scope scope_;
};

}  // namespace

std::unique_ptr<shell_plugin> make_opener_plugin(opener_options options) {
    return std::make_unique<opener_plugin>(options);
}

}  // namespace hearth
