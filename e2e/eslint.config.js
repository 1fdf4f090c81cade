// ESLint for the end-to-end tests and the benchmarks' scripts (Node modules): the recommended rules.
// Run from the top of the tree: e2e/node_modules/.bin/eslint --config e2e/eslint.config.js e2e bench
import js from "@eslint/js";
import { defineConfig, globalIgnores } from "eslint/config";
import globals from "globals";

export default defineConfig([
  globalIgnores(["**/node_modules/", "e2e/artifacts/", "bench/results/"]),
  {
    files: ["e2e/**/*.{js,mjs}", "bench/**/*.{js,mjs}"],
    extends: [js.configs.recommended],
    languageOptions: { ecmaVersion: "latest", sourceType: "module", globals: globals.node },
  },
  // A script a benchmark serves to the page: it runs in the browser.
  {
    files: ["bench/key_latency/key_log.js"],
    languageOptions: { sourceType: "script", globals: globals.browser },
  },
]);
