// The web half's linter: ESLint's recommended rules and typescript-eslint's
// strict ones with the compiler's types behind them, for the pages'
// TypeScript and for the node side's JavaScript alike, as one program
// (tsconfig.eslint.json); CI runs it with warnings as errors.
import js from '@eslint/js';
import globals from 'globals';
import { defineConfig } from 'eslint/config';
import tseslint from 'typescript-eslint';

const here = import.meta.dirname;

export default defineConfig(
  { ignores: ['node_modules/**', '*_ja.ts'] },
  js.configs.recommended,
  tseslint.configs.strictTypeChecked,
  {
    languageOptions: {
      parserOptions: { project: ['./tsconfig.eslint.json'], tsconfigRootDir: here },
    },
    rules: {
      // Every case of a union is named: a new member is a compile error
      // wherever it is not handled, not a silent default.
      '@typescript-eslint/switch-exhaustiveness-check': [
        'error',
        { considerDefaultExhaustiveForUnions: false, requireDefaultForNonUnion: true },
      ],
      // A number reads the same in a template as through String(); anything
      // else (an array, an object, a nullable) does not.
      '@typescript-eslint/restrict-template-expressions': ['error', { allowNumber: true }],
      // `() => f()` is the handler that calls f, whatever f returns.
      '@typescript-eslint/no-confusing-void-expression': ['error', { ignoreArrowShorthand: true }],
    },
  },
  { files: ['src/**/*.ts'], languageOptions: { globals: globals.browser } },
  {
    files: ['src/sw.template.js'],
    // A template, not a module of the build: no program types it.
    extends: [tseslint.configs.disableTypeChecked],
    languageOptions: { globals: { ...globals.serviceworker, __FILES__: 'readonly', __VERSION__: 'readonly' } },
  },
  { files: ['**/*.mjs', 'vite.config.ts'], languageOptions: { globals: globals.node } },
  {
    files: ['**/*.mjs'],
    rules: {
      // The node side is JavaScript: what a page, a server or a JSON file
      // hands back is untyped by nature, and the compiler checks what is
      // typed (tsconfig.node.json). The unsafe-any rules would flag every
      // such value, not a fault.
      '@typescript-eslint/no-unsafe-member-access': 'off',
      '@typescript-eslint/no-unsafe-call': 'off',
      '@typescript-eslint/no-unsafe-assignment': 'off',
      '@typescript-eslint/no-unsafe-return': 'off',
      '@typescript-eslint/no-unsafe-argument': 'off',
      '@typescript-eslint/restrict-plus-operands': [
        'error',
        { allowAny: true, allowBoolean: false, allowNullish: false, allowNumberAndString: false, allowRegExp: false },
      ],
      // node:test runs a test() or describe() left unawaited in order, as
      // its documentation shows; every other promise is awaited or handled.
      '@typescript-eslint/no-floating-promises': [
        'error',
        {
          allowForKnownSafeCalls: [
            { from: 'package', package: 'node:test', name: ['test', 'describe', 'it', 'suite'] },
          ],
        },
      ],
    },
  },
  // A test's page functions run in the browser.
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'scripts/screenshots.mjs', 'scripts/class_screenshots.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
