/*
 * Checks the form of the sha256 source expression and which script csp_script_hash hashes. It
 * hashes the first script of /index.html it can resolve: an external src by the matching page
 * file's bytes (any quoting, upper case, "./", a query) or an inline script by its text. No
 * script, or no /index.html, gives no hash.
 */
#include "csp_script_hash.hpp"

#include <gtest/gtest.h>

namespace {

using orvanta::embed::page_file;

page_file file(std::string path, std::string_view content) {
    return {std::move(path), {content.begin(), content.end()}};
}

std::string expression_of(std::string_view content) {
    return orvanta::embed::sha256_source_expression(
        std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

TEST(csp_script_hash, is_a_quoted_sha256_source_expression) {
    // SHA-256 of no bytes, base64.
    EXPECT_EQ(expression_of(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
    // 53 = "'sha256-" (8 characters) + 44 base64 characters for 32 bytes + the closing quote.
    EXPECT_EQ(expression_of("alert(1)").size(), 53u);
}

struct page_case {
    const char* what;
    std::string entry_page;
    std::optional<std::string> hashed;  // the text whose hash is expected, nothing for none
};

TEST(csp_script_hash, covers_the_entry_page_first_script) {
    const std::string bundle = "console.log('bundle')";
    const page_case cases[] = {
        {"module script by src", R"(<script type="module" crossorigin src="/assets/app.js"></script>)", bundle},
        {"single-quoted src", "<script src='/assets/app.js'></script>", bundle},
        {"unquoted src", "<SCRIPT SRC=/assets/app.js></SCRIPT>", bundle},
        {"relative src with query", R"(<script src="./assets/app.js?v=2"></script>)", bundle},
        {"inline script", "<script>window.x = 1;</script>", "window.x = 1;"},
        {"a src naming no page file, then inline",
         R"(<script src="https://cdn.example/x.js"></script><script>go()</script>)", "go()"},
        {"no script", "<!doctype html><p>nothing</p>", std::nullopt},
    };
    for (const page_case& row : cases) {
        // Each case pairs its entry page with the same bundle, so every src form must reach
        // /assets/app.js.
        const std::vector<page_file> files = {file("/assets/app.js", bundle), file("/index.html", row.entry_page)};
        const auto hash = orvanta::embed::csp_script_hash(files);
        if (row.hashed) EXPECT_EQ(hash, expression_of(*row.hashed)) << row.what;
        else EXPECT_FALSE(hash.has_value()) << row.what;
    }
}

TEST(csp_script_hash, needs_an_entry_page) {
    // A script in any HTML file other than /index.html does not count.
    const std::vector<page_file> files = {file("/assets/app.js", "x"), file("/other.html", "<script>x</script>")};
    EXPECT_FALSE(orvanta::embed::csp_script_hash(files).has_value());
}

}  // namespace
