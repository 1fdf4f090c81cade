// The link-click page script run in Node against stand-in click events.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "hearth/opener_plugin.hpp"

namespace {

// Each case: the link (or none) under the pointer and the click; the script answers with what it sent.
const char* harness = R"js(
const fs = require("fs");
const vm = require("vm");
const cases = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
const sent = [];
let listener = null;
const page = { URL, location: { href: "app://localhost/index.html" },
               addEventListener(type, fn) { if (type === "click") listener = fn; } };
page.window = page;
page.__HEARTH__ = { invoke(command, args) { sent.push([command, args]); return Promise.resolve(null); } };
vm.createContext(page);
vm.runInContext(fs.readFileSync(process.argv[2], "utf8"), page);
const results = cases.map((c) => {
  sent.length = 0;
  const span = { tagName: "SPAN" };
  const link = c.href === null ? { tagName: "DIV" } : { tagName: "A", href: c.href, target: c.target || "" };
  const event = Object.assign({ button: 0, altKey: false, metaKey: false, ctrlKey: false, shiftKey: false,
                                defaultPrevented: false, prevented: false }, c.event || {});
  event.composedPath = () => [span, link, { tagName: "BODY" }];
  event.preventDefault = () => { event.prevented = true; };
  listener(event);
  return { sent: sent.map((s) => s[1].url), command: sent.length ? sent[0][0] : null, prevented: event.prevented };
});
console.log(JSON.stringify(results));
)js";

// click is the JSON handed to the harness, where a null href puts a DIV on the event path in place
// of a link; sent says whether the script should prevent the click and send the address.
struct click_case {
    const char* name;
    nlohmann::json click;  // {href, target, event}
    bool sent;
};

// Each refused case breaks one guard of the script: a modifier, the button, defaultPrevented, a
// scheme outside the four, a named target, or no link at all. not_a_link holds Ctrl, so only the
// missing link stops it.
const std::vector<click_case> cases = {
    {"blank_https", {{"href", "https://stripe.com/pay"}, {"target", "_blank"}}, true},
    {"blank_http", {{"href", "http://127.0.0.1:8000/"}, {"target", "_blank"}}, true},
    {"blank_mailto", {{"href", "mailto:help@orvanta.example"}, {"target", "_blank"}}, true},
    {"blank_tel", {{"href", "tel:+4930123"}, {"target", "_blank"}}, true},
    {"same_window", {{"href", "https://stripe.com/pay"}}, false},
    {"same_window_ctrl", {{"href", "https://stripe.com/pay"}, {"event", {{"ctrlKey", true}}}}, true},
    {"same_window_shift", {{"href", "https://stripe.com/pay"}, {"event", {{"shiftKey", true}}}}, true},
    {"alt_held", {{"href", "https://stripe.com/pay"}, {"target", "_blank"}, {"event", {{"altKey", true}}}}, false},
    {"meta_held", {{"href", "https://stripe.com/pay"}, {"target", "_blank"}, {"event", {{"metaKey", true}}}}, false},
    {"middle_button", {{"href", "https://stripe.com/pay"}, {"target", "_blank"}, {"event", {{"button", 1}}}}, false},
    {"handled_by_page",
     {{"href", "https://stripe.com/pay"}, {"target", "_blank"}, {"event", {{"defaultPrevented", true}}}},
     false},
    {"blank_javascript", {{"href", "javascript:alert(1)"}, {"target", "_blank"}}, false},
    {"blank_file", {{"href", "file:///etc/passwd"}, {"target", "_blank"}}, false},
    {"blank_app_page", {{"href", "app://localhost/other.html"}, {"target", "_blank"}}, false},
    {"named_target", {{"href", "https://stripe.com/pay"}, {"target", "checkout"}}, false},
    {"not_a_link", {{"href", nullptr}, {"event", {{"ctrlKey", true}}}}, false},
};

// Writes the page script, the harness and the cases into a fresh temporary folder and runs node
// with page.js and cases.json as argv[2] and argv[3], the positions the harness reads.
std::string run_node(const std::string& script, const nlohmann::json& clicks) {
    char folder[] = "/tmp/hearth-link-script-XXXXXX";
    // Returning empty output makes the later parse fail, so the test reports it.
    if (!::mkdtemp(folder)) return {};
    const std::string base(folder);
    std::ofstream(base + "/page.js") << script;
    std::ofstream(base + "/run.js") << harness;
    std::ofstream(base + "/cases.json") << clicks.dump();
    std::string output;
    // Standard error is merged so a node exception appears in the assertion message.
    const std::string command = "node " + base + "/run.js " + base + "/page.js " + base + "/cases.json 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads in 4096-byte chunks until fread returns 0 at end of output.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        ::pclose(pipe);
    }
    // Removes the folder whether or not node ran.
    std::filesystem::remove_all(folder);
    return output;
}

// Skipped rather than failed on machines without node.
TEST(LinkPageScript, SendsOnlyNewWindowLinksOfTheFourSchemes) {
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    nlohmann::json clicks = nlohmann::json::array();
    for (const auto& c : cases) clicks.push_back(c.click);
    // The script comes from page_script of a plugin built with the option on, so the test covers
    // what the plugin actually injects.
    const auto output = run_node(hearth::make_opener_plugin({.open_links_in_browser = true})->page_script(), clicks);
    // Parsing without exceptions yields a discarded value on bad output, which fails the array
    // check below and prints the raw output.
    const auto results = nlohmann::json::parse(output, nullptr, false);
    ASSERT_TRUE(results.is_array()) << output;
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& r = results[i];
        // The script calls preventDefault right before invoke, so prevented must match sent.
        EXPECT_EQ(r["prevented"].get<bool>(), cases[i].sent) << cases[i].name;
        if (cases[i].sent) {
            EXPECT_EQ(r["command"], "plugin:opener|open_url") << cases[i].name;
            // The script sends new URL(...).href, so each expected-sent href must already be in
            // that normalized form to compare equal.
            EXPECT_EQ(r["sent"], nlohmann::json::array({nlohmann::json(cases[i].click["href"])})) << cases[i].name;
        } else {
            // A refused click must send nothing at all.
            EXPECT_TRUE(r["sent"].empty()) << cases[i].name;
        }
    }
}

}  // namespace
