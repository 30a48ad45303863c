// #source: the builder's functions as src/tree.cpp writes them (the build puts them in
// the module 'tree-source'), each line beside its number, with those that the step
// shown ran marked by data-current and named in #source-now.
import TREE_SOURCE from 'tree-source';

import { shownChanged, shownOf } from '../model/state.js';
import { words } from '../words/words.js';

// The functions each kind of step runs, in the order the program calls them.
const RAN = { seed: ['seed_tree'], select: ['select_nearest'], join: ['join_tree', 'update_nearest'] };

export function source() {
  const section = document.getElementById('source');
  const now = document.getElementById('source-now');
  const code = new Map();
  for (const { name, line, text } of TREE_SOURCE) {
    // A line each, numbered by the style sheet, so that a long line wraps beside its number.
    const lines = document.createElement('pre');
    lines.dataset.function = name;
    lines.style.counterReset = `line ${line - 1}`;
    text.split('\n').forEach((written, i, all) => {
      const part = document.createElement('span');
      part.textContent = i < all.length - 1 ? `${written}\n` : written;
      lines.append(part);
    });
    section.append(lines);
    code.set(name, lines);
  }
  const mark = (names) => {
    for (const [name, lines] of code) {
      lines.toggleAttribute('data-current', names.includes(name));
    }
    now.textContent = names.length > 0 ? words.codeRan(names) : '';
  };
  return {
    update(state, changed) {
      const shown = shownOf(state);
      if (changed.has('run') || (shown.graph && shownChanged(changed))) {
        mark(shown.steps.length > 0 ? RAN[shown.steps[shown.step].kind] : []);
      }
    },
  };
}
