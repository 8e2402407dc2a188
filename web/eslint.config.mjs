// The web half's linter: ESLint's and typescript-eslint's recommended and
// strict rules; CI runs it with warnings as errors.
import js from '@eslint/js';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['node_modules/**', '*_ja.ts'] },
  js.configs.recommended,
  ...tseslint.configs.strict,
  { files: ['src/**/*.ts'], languageOptions: { globals: globals.browser } },
  {
    files: ['src/sw.template.js'],
    languageOptions: { globals: { ...globals.serviceworker, __FILES__: 'readonly', __VERSION__: 'readonly' } },
  },
  { files: ['**/*.mjs', 'vite.config.ts'], languageOptions: { globals: globals.node } },
  // A test's page functions run in the browser.
  {
    files: ['tests/**/*.mjs', 'bench/**/*.mjs', 'scripts/screenshots.mjs', 'scripts/class_screenshots.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
);
