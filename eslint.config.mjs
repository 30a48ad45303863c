// ESLint for the page's scripts. They are classic scripts that share one global
// scope, in the order index.html loads them: what one defines at the top level
// another uses, so top-level names are not reported as unused.
import js from '@eslint/js';
import globals from 'globals';

// The names each page script leaves for the ones loaded after it.
const pageGlobals = {
  Terminal: 'readonly',
  FitAddon: 'readonly',
  createArbminim: 'readonly',
  LineDiscipline: 'readonly',
  arrangeGraph: 'readonly',
  drawPicture: 'readonly',
  pictureSvg: 'readonly',
  picturePng: 'readonly',
  circleOrder: 'readonly',
  circleCrossings: 'readonly',
  WORDS: 'readonly',
  useStepWords: 'readonly',
  replaySteps: 'readonly',
  stepView: 'readonly',
  stepSentence: 'readonly',
  startTable: 'readonly',
  showTable: 'readonly',
  showTrace: 'readonly',
  stepsMarkdown: 'readonly',
  stepsMatchPrinted: 'readonly',
  EXAMPLES: 'readonly',
};

export default [
  {
    files: ['web/*.js'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: { ...globals.browser, ...pageGlobals },
    },
    rules: {
      ...js.configs.recommended.rules,
      'no-unused-vars': ['error', { vars: 'local' }],
      'no-redeclare': ['error', { builtinGlobals: false }],
      eqeqeq: 'error',
      'prefer-const': 'error',
      'no-var': 'error',
    },
  },
];
