// The page script run in Node with a stand-in bridge: what alert and confirm send and return.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "hearth/dialog_plugin.hpp"

namespace {

const char* harness = R"js(
const fs = require("fs");
const vm = require("vm");
const calls = [];
const page = {};
page.window = page;
page.__HEARTH__ = { invoke(command, args) { calls.push([command, args]); return Promise.resolve(args.message === "Sure?"); } };
vm.createContext(page);
vm.runInContext(fs.readFileSync(process.argv[2], "utf8"), page);
const alerted = page.alert(42);
const alertedNothing = page.alert();
const confirmed = page.confirm("Sure?");
confirmed.then((answer) => {
  console.log(JSON.stringify({ alerted: alerted === undefined, alertedNothing: alertedNothing === undefined,
                               promise: typeof confirmed.then === "function", answer, calls }));
});
)js";

// Writes the script and the harness into a fresh temporary folder, runs the harness with the
// script path as its argument, and removes the folder. It returns all Node printed, stderr
// included, or an empty string when the folder cannot be made.
std::string run_node(const std::string& script) {
    char folder[] = "/tmp/hearth-dialog-script-XXXXXX";
    if (!::mkdtemp(folder)) return {};
    const std::string script_file = std::string(folder) + "/page.js", harness_file = std::string(folder) + "/run.js";
    std::ofstream(script_file) << script;
    std::ofstream(harness_file) << harness;
    std::string output;
    if (FILE* pipe = ::popen(("node " + harness_file + " " + script_file + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        ::pclose(pipe);
    }
    std::filesystem::remove_all(folder);
    return output;
}

TEST(DialogPageScript, AlertSendsTheTextAndReturnsAtOnceConfirmAnswersAPromise) {
    if (std::system("command -v node >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    const auto output = run_node(hearth::make_dialog_plugin()->page_script());
    // Parsing without exceptions: a Node error or empty output gives a discarded value, and the
    // assertion then prints the raw output.
    const auto result = nlohmann::json::parse(output, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << output;
    EXPECT_TRUE(result["alerted"].get<bool>());
    EXPECT_TRUE(result["alertedNothing"].get<bool>());
    EXPECT_TRUE(result["promise"].get<bool>());
    EXPECT_EQ(result["answer"], true);
    // alert(42) sends the number as the string "42", and alert() with no argument sends
    // "undefined".
    const nlohmann::json expected = nlohmann::json::parse(R"([
        ["plugin:dialog|message", {"message": "42"}],
        ["plugin:dialog|message", {"message": "undefined"}],
        ["plugin:dialog|confirm", {"message": "Sure?"}]])");
    EXPECT_EQ(result["calls"], expected);
}

}  // namespace
