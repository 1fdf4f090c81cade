// orvanta-embed PAGE_FOLDER OUTPUT_CPP: writes the page-file table of a page's build output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "generated_source.hpp"
#include "page_folder.hpp"
#include "page_table.hpp"

namespace {

int fail(const std::string& message) {
    std::cerr << "orvanta-embed: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Any failure exits with code 1 and prints the reason on standard error.
    if (argc != 3) return fail("usage: orvanta-embed PAGE_FOLDER OUTPUT_CPP");

    auto files = orvanta::embed::read_page_folder(argv[1]);
    if (!files) return fail(files.failure().message);
    auto table = orvanta::embed::make_page_table(files.value());
    if (!table) return fail(table.failure().message);

    const std::string output = argv[2];
    // The tool writes to a sibling .partial file and renames it over the output afterwards, so the
    // output path never holds a half-written table.
    const std::string partial = output + ".partial";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream << orvanta::embed::generated_source(table.value());
        // The stream's scope ends right after this check, which closes the file before the rename.
        if (!stream.flush()) return fail("cannot write " + partial);
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) return fail("cannot write " + output);
    return 0;
}
