// ESLint for the page's modules (web/), its build script, and the tests' and
// benchmarks' modules; Prettier (.prettierrc.json) keeps their form. The model and
// the words are plain data, run in node too: they get no browser globals.
import js from '@eslint/js';
import globals from 'globals';

const rules = {
  ...js.configs.recommended.rules,
  eqeqeq: 'error',
  'prefer-const': 'error',
  'no-var': 'error',
};

export default [
  {
    files: ['web/**/*.js'],
    ignores: ['web/model/**', 'web/words/**'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // xterm.js, its fit add-on and the program are classic scripts of their own.
      globals: { ...globals.browser, Terminal: 'readonly', FitAddon: 'readonly' },
    },
    rules,
  },
  {
    files: ['web/model/**/*.js', 'web/words/**/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals['shared-node-browser'] },
    rules,
  },
  {
    files: ['web/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.node },
    rules,
  },
];
