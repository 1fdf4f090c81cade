#include "fuzz_backend.hpp"

namespace orvanta::fuzz {

// A title that names a cancel is answered as the user closing the picker.
void fuzz_backend::save_dialog(hearth::save_dialog_request request,
                               std::function<void(std::optional<std::string>)> done) {
    if (request.title == "cancel") return done(std::nullopt);
    done(picked_folder_ + "/saved.bin");
}

void fuzz_backend::open_dialog(hearth::open_dialog_request request,
                               std::function<void(std::optional<std::vector<std::string>>)> done) {
    if (request.title == "cancel") return done(std::nullopt);
    if (request.directory) return done(std::vector<std::string>{picked_folder_});
    std::vector<std::string> picked = {picked_folder_ + "/one.png"};
    if (request.multiple) picked.push_back(picked_folder_ + "/two.png");
    done(picked);
}

}  // namespace orvanta::fuzz
