// What a built shell holds. Members are destroyed bottom-up: the runtime's workers stop first.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hearth/shell.hpp"
#include "hearth/task_runtime.hpp"

namespace hearth {

struct shell_application::state {
    std::string invoke_key;
    command_table handler;
    app_context context;
    std::unique_ptr<backend> platform;
    std::vector<std::unique_ptr<shell_plugin>> plugins;  // registered ones first, then built-ins
    std::unique_ptr<task_runtime> runtime;
};

}  // namespace hearth
