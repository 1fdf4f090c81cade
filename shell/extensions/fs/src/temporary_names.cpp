/*
 * Keeps a process-wide set of the full paths of hidden temporaries under one mutex. remember and
 * forget edit the set. A handler registered with atexit on first use unlinks every path still in
 * it.
 */
#include "temporary_names.hpp"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <set>

namespace hearth::temporary_names {
namespace {

// Never destroyed: writers on other threads may still use it while the process exits.
struct registry {
    std::mutex lock;
    std::set<std::string> paths;
};

registry& names() {
    // Made on the first call, once, even with several threads; the exit handler is registered at
    // that moment.
    static registry* const instance = [] {
        auto* made = new registry;
        std::atexit([] {
            std::lock_guard hold(names().lock);
            for (const auto& path : names().paths) ::unlink(path.c_str());
            names().paths.clear();
        });
        return made;
    }();
    return *instance;
}

}  // namespace

void remember(const std::string& path) {
    registry& r = names();
    std::lock_guard hold(r.lock);
    r.paths.insert(path);
}

void forget(const std::string& path) {
    registry& r = names();
    std::lock_guard hold(r.lock);
    r.paths.erase(path);
}

}  // namespace hearth::temporary_names
