#include "orvanta/capability.hpp"

namespace orvanta {
namespace {

// The "fs" sets granted, in order: application folders, home, desktop, documents, downloads;
// for each, reading, writing, recursive reading and recursive writing.
std::vector<std::string> fs_grants() {
    std::vector<std::string> names;
    for (const char* folder : {"app", "home", "desktop", "document", "download"}) {
        for (const char* kind : {"read", "write", "read-recursive", "write-recursive"}) {
            names.push_back(std::string("fs:allow-") + folder + "-" + kind);
        }
    }
    return names;
}

}  // namespace

hearth::capability program_capability() {
    hearth::capability grant;
    grant.identifier = "default";
    grant.description = "Capability for the main window";
    grant.windows = {"main"};
    grant.local = true;
    grant.permissions = {"core:default", "core:webview:allow-create-webview-window", "dialog:default",
                         "opener:default"};
    const auto fs = fs_grants();
    grant.permissions.insert(grant.permissions.end(), fs.begin(), fs.end());
    return grant;
}

}  // namespace orvanta
