// ESLint for the page's modules (web/), its build script, and the tests' and
// benchmarks' modules; Prettier (.prettierrc.json) keeps their form.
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
    files: ['web/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'module',
      // xterm.js, its fit add-on and the program are classic scripts of their own.
      globals: { ...globals.browser, Terminal: 'readonly', FitAddon: 'readonly' },
    },
    rules,
  },
  {
    files: ['web/*.mjs'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: globals.node },
    rules,
  },
];
