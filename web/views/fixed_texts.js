// The page's fixed texts, in the language of the moment: each element names its word in
// data-word (its text), data-word-label (its aria-label) or data-word-title (its title),
// a key of the language's `texts`.
import { words } from '../words/words.js';

const PLACES = [
  ['word', (part, text) => (part.textContent = text)],
  ['wordLabel', (part, text) => part.setAttribute('aria-label', text)],
  ['wordTitle', (part, text) => (part.title = text)],
];

export function fixedTexts() {
  const parts = document.querySelectorAll('[data-word], [data-word-label], [data-word-title]');
  return {
    update(state, changed) {
      if (!changed.has('language')) {
        return;
      }
      for (const part of parts) {
        for (const [key, set] of PLACES) {
          if (part.dataset[key]) {
            set(part, words.texts[part.dataset[key]]);
          }
        }
      }
    },
  };
}
