#include "hearth/dialog_plugin.hpp"

namespace hearth {
namespace {

class dialog_plugin final : public shell_plugin {
public:
    std::string_view name() const override { return "dialog"; }
    bool handle(std::string_view, command_call) override { return false; }
};

}  // namespace

std::unique_ptr<shell_plugin> make_dialog_plugin() { return std::make_unique<dialog_plugin>(); }

}  // namespace hearth
