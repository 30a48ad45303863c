// #source: the builder's functions as src/tree.cpp writes them (the build puts them in
// the module 'tree-source', with the lines that each kind of step runs), each line an
// element beside its number, those that the step shown ran marked by data-current and
// named in #source-now. #source-beside brings the code beside the table (page.css).
import TREE_SOURCE from 'tree-source';

import { shownChanged, shownOf } from '../model/state.js';
import { words } from '../words/words.js';

// The nodes whose nearest tree node the join step at index changed, and that stay outside.
function repointedNodes(steps, index) {
  const rows = steps[index].rows;
  return rows.flatMap((row, i) =>
    row && row.nearest !== 0 && row.nearest !== steps[index - 1].rows[i].nearest ? [i] : [],
  );
}

// The kinds of lines (RAN_LINES in bundle.mjs) that the step at index ran, and the nodes it re-pointed.
function ranAt(steps, index) {
  const step = steps[index];
  if (step.kind === 'join') {
    const repointed = repointedNodes(steps, index);
    return { kinds: repointed.length > 0 ? ['join', 'repoint'] : ['join'], repointed };
  }
  if (step.kind === 'select') {
    return { kinds: step.selected === 0 ? ['select'] : ['select', 'chosen'], repointed: null };
  }
  return { kinds: ['seed'], repointed: null };
}

export function source(page) {
  const write = page.writer('source');
  const section = document.getElementById('source');
  const now = document.getElementById('source-now');
  const beside = document.getElementById('source-beside');
  const code = TREE_SOURCE.map(({ name, line, text, ran }) => {
    // A line each, numbered by the style sheet, so that a long line wraps beside its number.
    const lines = document.createElement('pre');
    lines.dataset.function = name;
    lines.style.counterReset = `line ${line - 1}`;
    const parts = text.split('\n').map((written, i, all) => {
      const part = document.createElement('span');
      part.textContent = i < all.length - 1 ? `${written}\n` : written;
      return part;
    });
    lines.append(...parts);
    section.append(lines);
    return { name, parts, ran };
  });
  const mark = ({ kinds, repointed }) => {
    const names = [];
    for (const { name, parts, ran } of code) {
      const marked = new Set(kinds.flatMap((kind) => ran[kind] ?? []));
      parts.forEach((part, i) => part.toggleAttribute('data-current', marked.has(i)));
      if (marked.size > 0) {
        names.push(name);
      }
    }
    now.textContent = names.length > 0 ? words.codeRan(names, repointed) : '';
  };
  beside.addEventListener('click', () => {
    write({ sourceBeside: !page.state.sourceBeside });
    document.getElementById('steps').scrollIntoView({ block: 'nearest' });
  });
  return {
    update(state, changed) {
      const shown = shownOf(state);
      if (changed.has('run') || (shown.graph && shownChanged(changed))) {
        mark(shown.steps.length > 0 ? ranAt(shown.steps, shown.step) : { kinds: [], repointed: null });
      }
      beside.disabled = state.run.steps.length === 0;
      beside.setAttribute('aria-pressed', String(state.sourceBeside));
    },
  };
}
