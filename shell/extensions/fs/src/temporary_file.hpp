// The file a replacement is written to before it is put under the target's name: nameless where
// the file system allows it, else under a short hidden name that is removed unless it was put in
// place (and at exit, should the process end first).
#pragma once

#include <sys/types.h>

#include <string>

#include "target_folder.hpp"

namespace hearth {

// How the temporary is made: nameless where the file system can, or always under a hidden name
// (what file systems without nameless files get; the tests ask for it to reach that path).
enum class temporaries { nameless_first, named_only };

class temporary_file {
public:
    temporary_file(const target_folder& folder, temporaries how) : folder_(folder), how_(how) {}
    temporary_file(const temporary_file&) = delete;
    temporary_file& operator=(const temporary_file&) = delete;
    ~temporary_file();

    // 0, or the system's error number.
    int open(mode_t mode);
    // Puts the finished file under `target`; with only_new, an entry that is there already stays.
    int put_in_place(const std::string& target, bool only_new);

    int fd() const { return fd_; }

private:
    std::string full_path(const std::string& name) const;
    void remember(const std::string& name);
    int link_as(const std::string& name);
    int placed();
    void drop_name();

    const target_folder& folder_;
    temporaries how_;
    int fd_ = -1;
    std::string name_;  // empty while nameless, and once put in place
};

}  // namespace hearth
