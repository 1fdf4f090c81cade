#include "hearth/opener_plugin.hpp"

namespace hearth {
namespace {

class opener_plugin final : public shell_plugin {
public:
    explicit opener_plugin(opener_options options) : options_(options) {}
    std::string_view name() const override { return "opener"; }
    bool handle(std::string_view, command_call) override { return false; }

private:
    opener_options options_;
};

}  // namespace

std::unique_ptr<shell_plugin> make_opener_plugin(opener_options options) {
    return std::make_unique<opener_plugin>(options);
}

}  // namespace hearth
