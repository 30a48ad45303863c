// The views of the graph (see page.js): the drawing at the step shown, or with
// no tree, named by a summary of the graph and the tree so far; and beside it the
// table of every link with its cost and the pass in which it joined the tree.
import { stepView } from '../model/steps.js';
import { startTable } from './step_views.js';
import { words } from '../words/words.js';

// The step's view for the picture, or null before the steps.
function viewOf(run) {
  return run.steps.length > 0 ? stepView(run.steps, run.step) : null;
}

// The drawing's text alternative: the graph, and the tree of these joins.
export function drawingLabel(graph, joins) {
  const tree =
    joins.length > 0
      ? words.tree(
          joins.map((join) => `${join.via}-${join.node}`),
          joins.at(-1).total,
        )
      : words.noTree;
  return words.summary(graph.nodeCount, graph.links.length) + tree;
}

export function drawing(page) {
  return {
    reset() {
      page.picture.clear();
    },
    show(run) {
      const joins = run.steps.length > 0 ? run.steps[run.step].joins : [];
      page.picture.draw(run.graph, run.places, viewOf(run), {
        pickable: run.asking || run.guessing,
        label: drawingLabel(run.graph, joins),
        name: words.node,
      });
    },
  };
}

// #graph-text, made once for each graph and language; a step changes only the cells of its passes.
export function linksTable() {
  const table = document.getElementById('graph-text');
  let made = null;
  return {
    reset() {
      table.textContent = '';
      made = null;
    },
    show(run) {
      if (made?.graph !== run.graph || made.words !== words) {
        table.textContent = '';
        made = { graph: run.graph, words, rows: new Map() };
        if (run.graph.links.length === 0) {
          return;
        }
        const rows = startTable(table, words.linksCaption, words.linkHeadings);
        for (const link of run.graph.links) {
          const row = rows.insertRow();
          row.dataset.link = link.key;
          for (const text of [`${link.x}-${link.y}`, link.cost, '']) {
            row.insertCell().textContent = text;
          }
          made.rows.set(link.key, row);
        }
      }
      const passes = viewOf(run)?.pass ?? new Map();
      for (const [key, row] of made.rows) {
        const pass = passes.get(key);
        const shown = pass === undefined ? '' : words.inPass(pass);
        if (row.cells[2].textContent !== shown) {
          row.cells[2].textContent = shown;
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
