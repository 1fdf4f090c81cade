// A '/'-separated path as its steps, the empty ones left out ("/a//b/" is "a", "b").
#pragma once

#include <string_view>
#include <vector>

namespace hearth {

inline std::vector<std::string_view> path_steps(std::string_view path) {
    std::vector<std::string_view> steps;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (!step.empty()) steps.push_back(step);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return steps;
}

// Whether a step of the path is "..".
inline bool has_parent_step(std::string_view path) {
    for (const std::string_view step : path_steps(path))
        if (step == "..") return true;
    return false;
}

}  // namespace hearth
