// The views of the graph shown: the drawing at the step shown, or with no tree, named by a
// summary of the graph and the tree so far, or in its place the program's message while
// the file is rejected; and beside it the table of every link with its cost and the pass
// in which it joined the tree.
import { openQuestion } from '../model/questions.js';
import { shownChanged, shownOf } from '../model/state.js';
import { stepView } from '../model/steps.js';
import { naming, nodeName, words } from '../words/words.js';
import { startTable } from './tables.js';

// The step's view for the picture, or null before the steps.
function viewOf(shown) {
  return shown.steps.length > 0 ? stepView(shown.steps, shown.step) : null;
}

// The drawing's text alternative: the graph, and the tree of these joins.
export function drawingLabel(graph, joins) {
  const tree =
    joins.length > 0
      ? words.tree(
          joins.map((join) => `${nodeName(join.via)}-${nodeName(join.node)}`),
          joins.at(-1).total,
        )
      : words.noTree;
  return words.summary(graph.nodeCount, graph.links.length) + tree;
}

export function drawing(page) {
  const pictureBox = document.getElementById('picture');
  const rejection = document.createElement('p');
  rejection.id = 'read-rejection';
  rejection.lang = 'ro';
  rejection.hidden = true;
  pictureBox.before(rejection);
  return {
    update(state, changed) {
      if (changed.has('run')) {
        page.picture.clear();
      }
      const shown = state.run && shownOf(state);
      if (!shown?.graph) {
        return;
      }
      if (shownChanged(changed) || ['modes', 'guess', 'answer', 'questionsOver'].some((name) => changed.has(name))) {
        const joins = shown.steps.length > 0 ? shown.steps[shown.step].joins : [];
        page.picture.draw(shown.graph, shown.places, viewOf(shown), {
          pickable: (!shown.preview && state.run.asking) || openQuestion(state) === 'guess',
          label: drawingLabel(shown.graph, joins),
          name: words.node,
        });
      }
      if (shownChanged(changed) || changed.has('fileRead')) {
        const log = shown.reading?.log;
        const rejected = Boolean(log) && !shown.reading.accepted && log.stop !== 'no-file';
        rejection.hidden = !rejected;
        rejection.textContent = rejected ? log.message : '';
        pictureBox.hidden = rejected;
      }
    },
  };
}

// #graph-text, made once for each graph and language; a step changes only the cells of its passes.
export function linksTable() {
  const table = document.getElementById('graph-text');
  let made = null;
  return {
    update(state, changed) {
      if (changed.has('run')) {
        table.textContent = '';
        made = null;
      }
      const shown = state.run && shownOf(state);
      if (!shown?.graph || !shownChanged(changed)) {
        return;
      }
      if (made?.graph !== shown.graph || made.words !== words || made.naming !== naming) {
        table.textContent = '';
        made = { graph: shown.graph, words, naming, rows: new Map() };
        if (shown.graph.links.length === 0) {
          return;
        }
        const rows = startTable(table, words.linksCaption, words.linkHeadings);
        for (const link of shown.graph.links) {
          const row = rows.insertRow();
          row.dataset.link = link.key;
          for (const text of [`${nodeName(link.x)}-${nodeName(link.y)}`, link.cost, '']) {
            row.insertCell().textContent = text;
          }
          made.rows.set(link.key, row);
        }
      }
      const passes = viewOf(shown)?.pass ?? new Map();
      for (const [key, row] of made.rows) {
        const pass = passes.get(key);
        const text = pass === undefined ? '' : words.inPass(pass);
        if (row.cells[2].textContent !== text) {
          row.cells[2].textContent = text;
          if (pass === undefined) {
            delete row.dataset.tree;
          } else {
            row.dataset.tree = pass;
          }
        }
      }
    },
  };
}
