// ESLint for the page: the recommended JavaScript and TypeScript rules, React's rules of hooks, and
// features that reach each other only through their index (src/features/<feature>/index.ts).
import js from '@eslint/js';
import { defineConfig, globalIgnores } from 'eslint/config';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// Outside a feature: `features/<feature>`, never a file inside it.
const intoAFeature = {
  regex: '(^|/)features/[^/]+/.',
  message: "Import a feature through its index: '.../features/<feature>'.",
};
// Inside a feature: another feature is `../<feature>`, never a file inside it.
const intoAnotherFeature = {
  regex: '^\\.\\./[^./][^/]*/',
  message: "Import another feature through its index: '../<feature>'.",
};
// Tests and their helpers may reach into any feature to drive and replace its parts.
const testFiles = ['src/**/*.test.{ts,tsx}', 'src/test/**'];

export default defineConfig([
  globalIgnores(['dist/', 'node_modules/']),
  {
    files: ['src/**/*.{ts,tsx}'],
    extends: [js.configs.recommended, tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: globals.browser },
    rules: {
      // A leading underscore marks a parameter that a signature needs and the body does not use.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/features/**', ...testFiles],
    rules: { 'no-restricted-imports': ['error', { patterns: [intoAFeature] }] },
  },
  {
    files: ['src/features/**/*.{ts,tsx}'],
    ignores: testFiles,
    rules: { 'no-restricted-imports': ['error', { patterns: [intoAFeature, intoAnotherFeature] }] },
  },
  {
    files: ['vite.config.ts', 'eslint.config.js', 'scripts/**/*.mjs'],
    extends: [js.configs.recommended, tseslint.configs.recommended],
    languageOptions: { globals: globals.node },
  },
]);
