/*
 * Makes the fake platform the fuzz targets use: its save and open dialogs answer at once with
 * names inside picked_folder, a dialog titled "cancel" answers with nothing, and one record
 * holding both answers goes to the fake backend.
 */
#include "fuzz_backend.hpp"

namespace orvanta::fuzz {

// A title that names a cancel is answered as the user closing the picker.
std::unique_ptr<hearth::backend> make_fuzz_backend(const std::string& picked_folder) {
    auto record = std::make_shared<hearth::testing::fake_backend_record>();
    record->save_answer = [picked_folder](const hearth::save_dialog_request& request) -> std::optional<std::string> {
        if (request.title == "cancel") return std::nullopt;
        return picked_folder + "/saved.bin";
    };
    record->open_answer =
        [picked_folder](const hearth::open_dialog_request& request) -> std::optional<std::vector<std::string>> {
        if (request.title == "cancel") return std::nullopt;
        // A folder picker gets the picked folder itself; a file picker gets one.png, plus two.png
        // when several may be picked.
        if (request.directory) return std::vector<std::string>{picked_folder};
        std::vector<std::string> picked = {picked_folder + "/one.png"};
        if (request.multiple) picked.push_back(picked_folder + "/two.png");
        return picked;
    };
    return std::make_unique<hearth::testing::fake_backend>(std::move(record));
}

}  // namespace orvanta::fuzz
