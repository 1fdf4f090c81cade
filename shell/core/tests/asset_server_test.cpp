/*
 * Checks serve_asset against an in-memory page built by asset_fixture. A table of requests fixes
 * how paths are normalised and matched, which fallback answers, and which content type each answer
 * gets. Further tests cover binary files, damaged compressed streams, the 500 answer given when
 * the entry page cannot be read, and when the policy header is sent.
 */
#include "hearth/asset_server.hpp"

#include <string>

#include <gtest/gtest.h>

#include "asset_fixture.hpp"
#include "hearth/embedded_assets.hpp"

namespace {

using hearth::testing::asset_fixture;
using hearth::testing::fixture_file;

const std::string entry_page = "<!DOCTYPE html><html><head><title>Orvanta</title></head><body></body></html>";
// Stored under a .png path, yet the table expects image/jpeg for it, so the type comes from the
// content rather than the extension.
const std::string jpeg_picture = "\xff\xd8\xff\xe0 age thirty";
// Built with an explicit length of 16 because the content holds zero bytes, which would end a
// plain literal early.
const std::string png_picture = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);

// Several files exist only to back one case below: /notes.txt.html for a fallback typed by the
// request, /upper.JS and /upper.CSS for case-sensitive extensions, /broken.html for HTML that is
// not UTF-8.
std::vector<fixture_file> page_files() {
    return {
        {"/index.html", entry_page},
        {"/assets/index-abc.js", "console.log('page')"},
        {"/assets/index-abc.css", "body{color:red}"},
        {"/demo/age30.png", jpeg_picture},
        {"/demo/before.png", png_picture},
        {"/orvanta.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"/guide.html", "guide page"},
        {"/about/index.html", "about page"},
        {"/notes.txt.html", "plain notes"},
        {"/upper.JS", "console.log('upper')"},
        {"/upper.CSS", "p{}"},
        {"/bom.css",
         "\xef\xbb\xbf"
         "p{}"},
        {"/data.json", "{\"a\":1}"},
        {"/\xe2\x82\xac.txt", "euro"},
        {"/\xef\xbf\xbd.txt", "replaced"},
        {"/100%.txt", "percent"},
        {"/broken.html", "caf\xe9 au lait"},
    };
}

// Copies the body bytes into a string so bodies compare and print as text.
std::string body_text(const hearth::asset_response& answer) { return {answer.body.begin(), answer.body.end()}; }

struct request_case {
    const char* request;
    std::string body;
    std::string_view content_type;
};

// Rows whose file should not match expect entry_page, so a wrong match shows as a different body.
const request_case request_cases[] = {
    // the entry page for the root in its forms
    {"/", entry_page, "text/html"},
    {"", entry_page, "text/html"},
    {"/index.html", entry_page, "text/html"},
    {"/index", entry_page, "text/html"},  // ".html" appended; typed by the doctype
    // the three fallbacks
    {"/guide", "guide page", "text/html"},
    {"/about", "about page", "text/html"},
    {"/about/", "about page", "text/html"},
    {"/notes.txt", "plain notes", "text/plain"},  // typed by the requested path, not the answering key
    {"/assets/", entry_page, "text/html"},        // a folder is no file
    {"/assets", entry_page, "text/html"},
    {"/missing.js", entry_page, "text/html"},  // the doctype names the type
    // normalisation of the path
    {"/demo/age30.png", jpeg_picture, "image/jpeg"},
    {"/demo%2Fage30.png", jpeg_picture, "image/jpeg"},
    {"/demo%2fage30.png/", jpeg_picture, "image/jpeg"},
    {"/demo/age30.png/", jpeg_picture, "image/jpeg"},
    {"//demo//./age30.png", jpeg_picture, "image/jpeg"},
    {"\\demo\\age30.png", jpeg_picture, "image/jpeg"},
    {"/%64emo/age30.png", jpeg_picture, "image/jpeg"},
    {"/demo/x/../age30.png", entry_page, "text/html"},  // ".." segments are kept, never resolved
    {"/%E2%82%AC.txt", "euro", "text/plain"},
    {"/%FF.txt", "replaced", "text/plain"},  // a byte that is not UTF-8
    {"/100%.txt", "percent", "text/plain"},  // a "%" without two hex digits stays
    // exact comparison of paths and extensions
    {"/Demo/age30.png", entry_page, "text/html"},
    {"/INDEX.HTML", entry_page, "text/html"},
    {"/upper.JS", "console.log('upper')", "text/html"},
    {"/upper.CSS", "p{}", "text/html"},
    // content types
    {"/assets/index-abc.js", "console.log('page')", "text/javascript"},
    {"/assets/index-abc.css", "body{color:red}", "text/css"},
    {"/demo/before.png", png_picture, "image/png"},
    {"/orvanta.svg", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
    {"/bom.css",
     "\xef\xbb\xbf"
     "p{}",
     "text/css"},
    {"/data.json", "{\"a\":1}", "application/json"},
    // an .html answer is taken as UTF-8 text
    {"/broken.html", "caf\xef\xbf\xbd au lait", "text/html"},
    {"/broken", "caf\xef\xbf\xbd au lait", "text/html"},
};

// A default app_config sets no policy, so the two checked headers must be the only ones and any
// third header fails the size check.
TEST(serve_asset, resolves_requests_as_the_page_relies_on) {
    const asset_fixture fixture(page_files());
    const hearth::embedded_asset_provider assets(fixture.assets());
    for (const request_case& row : request_cases) {
        const hearth::asset_response answer = hearth::serve_asset(assets, row.request, hearth::app_config{});
        EXPECT_EQ(answer.status, 200) << row.request;
        EXPECT_EQ(body_text(answer), row.body) << row.request;
        EXPECT_EQ(answer.headers.at("Content-Type"), row.content_type) << row.request;
        EXPECT_EQ(answer.headers.at("Access-Control-Allow-Origin"), "app://localhost") << row.request;
        EXPECT_EQ(answer.headers.size(), 2u) << row.request << ": no policy header without a configured policy";
    }
}

// Content that is not UTF-8 under a non-HTML name comes back byte for byte, unlike /broken.html,
// whose bad byte is replaced.
TEST(serve_asset, binary_answers_are_not_rewritten) {
    std::vector<fixture_file> files = page_files();
    files.push_back({"/raw.bin", "\xff\xfe\x80 not text"});
    const asset_fixture fixture(files);
    const hearth::embedded_asset_provider assets(fixture.assets());
    const auto answer = hearth::serve_asset(assets, "/raw.bin", hearth::app_config{});
    EXPECT_EQ(body_text(answer), "\xff\xfe\x80 not text");
    EXPECT_EQ(answer.headers.at("Content-Type"), "application/octet-stream");
}

// Cutting a compressed stream to a few bytes makes it unreadable. Both the direct request and the
// /guide fallback then end at the entry page, as if the file were absent.
TEST(serve_asset, a_damaged_stream_falls_through_like_an_absent_file) {
    asset_fixture fixture(page_files());
    fixture.cut_short("/demo/age30.png", 3);
    fixture.cut_short("/guide.html", 1);
    const hearth::embedded_asset_provider assets(fixture.assets());
    for (const char* request : {"/demo/age30.png", "/guide"}) {
        const auto answer = hearth::serve_asset(assets, request, hearth::app_config{});
        EXPECT_EQ(answer.status, 200) << request;
        EXPECT_EQ(body_text(answer), entry_page) << request;
        EXPECT_EQ(answer.headers.at("Content-Type"), "text/html") << request;
    }
}

struct missing_case {
    const char* request;
    std::string body;
};

// One fixture has no entry page and the other has a damaged one. Each request that would fall back
// to it answers 500, naming the path it looked for with outer slashes dropped, escapes decoded and
// a non-UTF-8 byte replaced.
TEST(serve_asset, answers_500_only_without_an_entry_page) {
    const asset_fixture without_entry({{"/assets/index-abc.js", "console.log('page')"}, {"/guide.html", "guide"}});
    asset_fixture damaged_entry(page_files());
    damaged_entry.cut_short("/index.html", 10);

    const missing_case cases[] = {
        {"/", "asset not found: index.html"},
        {"", "asset not found: index.html"},
        {"/nothing/here/", "asset not found: nothing/here"},
        {"/demo%2Fnothing.png", "asset not found: demo/nothing.png"},
        {"/%FF", "asset not found: \xef\xbf\xbd"},
    };
    for (const asset_fixture* fixture : std::initializer_list<const asset_fixture*>{&without_entry, &damaged_entry}) {
        const hearth::embedded_asset_provider assets(fixture->assets());
        for (const missing_case& row : cases) {
            const auto answer = hearth::serve_asset(assets, row.request, hearth::app_config{});
            EXPECT_EQ(answer.status, 500) << row.request;
            EXPECT_EQ(body_text(answer), row.body) << row.request;
            EXPECT_EQ(answer.headers.at("Content-Type"), "text/plain") << row.request;
            EXPECT_EQ(answer.headers.at("Access-Control-Allow-Origin"), "app://localhost") << row.request;
        }
    }

    const hearth::embedded_asset_provider assets(without_entry.assets());
    // A request that finds its own file still answers 200 when there is no entry page.
    EXPECT_EQ(hearth::serve_asset(assets, "/guide", hearth::app_config{}).status, 200);
}

// Setting content_security_policy adds the header to the entry page answer but not to /data.json,
// whose answer is not HTML.
TEST(serve_asset, a_configured_policy_goes_with_html_answers_only) {
    const asset_fixture fixture(page_files());
    const hearth::embedded_asset_provider assets(fixture.assets());
    hearth::app_config config;
    config.content_security_policy = "default-src 'self'";
    EXPECT_EQ(hearth::serve_asset(assets, "/", config).headers.at("Content-Security-Policy"), "default-src 'self'");
    EXPECT_FALSE(hearth::serve_asset(assets, "/data.json", config).headers.contains("Content-Security-Policy"));
}

}  // namespace
