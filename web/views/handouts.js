// #print-passes and #print-worksheet: the build on paper, put in #pass-sheets at the
// page's end, which only the print view shows, until the print is done.
// The passes: a block .pass-sheet for each step, with its drawing, its table and its
// sentence, several to a page; while the answer is hidden, only the steps up to the one shown.
// The worksheet, in the form exams use: the graph with no tree and its links, then one
// table with a row for the start and one for each pass, in which each node has two
// cells, its nearest tree node and the cost of that link; the start's row is filled and
// the others are left to the student. The answer key, the same table filled from the
// program's tables, follows on a page of its own, unless the answer is hidden.
import { drawingLabel } from './drawing.js';
import { Picture } from './picture.js';
import { shownOf } from '../model/state.js';
import { rowCells, stepSentence, stepView } from '../model/steps.js';
import { nodeName, words } from '../words/words.js';
import { cellsRow, startTable } from './tables.js';

// With more nodes than this the worksheet's table is too wide for an upright A4 page:
// page.css prints it on a landscape one, and the passes one to a row.
const WIDE_NODES = 10;

const element = (tag, className, text = '') => {
  const made = document.createElement(tag);
  made.className = className;
  made.textContent = text;
  return made;
};

function draw(box, run, index) {
  new Picture(box, {}).draw(run.graph, run.places, index >= 0 ? stepView(run.steps, index) : null, {
    pickable: false,
    label: drawingLabel(run.graph, index >= 0 ? run.steps[index].joins : []),
  });
}

function passSheet(run, index) {
  const step = run.steps[index];
  const sheet = element('section', 'pass-sheet');
  sheet.dataset.step = index;
  const picture = element('div', 'sheet-picture');
  sheet.append(
    element('h2', '', words.stepOf(index, run.steps.length)),
    element('p', 'sheet-sentence', run.matches ? stepSentence(run.steps, index, run.graph) : words.mismatch),
    picture,
  );
  draw(picture, run, index);
  const rows = startTable(sheet.appendChild(document.createElement('table')), words.tableCaption, words.headings);
  for (let i = 1; i < step.rows.length; i++) {
    cellsRow(rows, 'td', rowCells(step.rows[i], i));
  }
  return sheet;
}

// The node's two cells at a step: its nearest tree node and that link's cost.
function nodeCells(row) {
  if (row.nearest === 0) {
    return [words.none, words.none];
  }
  return [nodeName(row.nearest), row.cost === null ? '∞' : String(row.cost)];
}

// A row's cells after the step: the node that joined and through which (the start node
// at the seed), then each node's two cells.
function stepCells(step) {
  const join = step.joins.at(-1);
  const joined = step.kind === 'seed' ? [nodeName(step.start), words.none] : [nodeName(join.node), nodeName(join.via)];
  return [...joined, ...step.rows.slice(1).flatMap(nodeCells)];
}

// The table of the passes: filled from the program's steps of `filled` (the start's and
// the joins'), its other rows empty, up to `passes` passes.
function passTable(run, filled, passes) {
  const n = run.graph.nodeCount;
  const [pass, joins, through, nearest, cost] = words.sheetHeadings;
  const table = element('table', 'pass-table');
  table.createCaption().textContent = words.sheetCaption;
  const head = table.createTHead();
  const nodes = cellsRow(head, 'th', [pass, joins, through]);
  for (const cell of nodes.cells) {
    cell.rowSpan = 2;
  }
  const columns = head.insertRow();
  for (let i = 1; i <= n; i++) {
    nodes.appendChild(element('th', '', nodeName(i))).colSpan = 2;
    columns.append(element('th', 'column', nearest), element('th', 'column', cost));
  }
  const rows = table.createTBody();
  for (let p = 0; p <= passes; p++) {
    const step = filled[p];
    const row = cellsRow(rows, 'td', step ? stepCells(step) : Array(2 * n + 2).fill(''));
    row.prepend(element('th', '', p === 0 ? words.sheetStart : p));
  }
  return table;
}

function worksheet(run, key) {
  const { steps, graph } = run;
  const seed = steps[0];
  const sheet = element('section', 'worksheet');
  const picture = element('div', 'sheet-picture');
  const links = element('ul', 'sheet-links');
  links.setAttribute('aria-label', words.linksCaption);
  for (const link of graph.links) {
    links.append(element('li', '', `${nodeName(link.x)}-${nodeName(link.y)}: ${link.cost}`));
  }
  sheet.append(element('h2', '', words.sheetTitle(seed.start)), element('p', '', words.sheetTask), picture, links);
  draw(picture, run, -1);
  sheet.append(passTable(run, [seed], graph.nodeCount - 1));
  if (!key) {
    return [sheet];
  }
  const answers = element('section', 'answer-key');
  const joins = steps.filter((step) => step.kind === 'join');
  answers.append(element('h2', '', words.sheetKey(seed.start)), passTable(run, [seed, ...joins], joins.length));
  const last = steps.at(-1);
  if (last.kind === 'select') {
    answers.append(element('p', '', stepSentence(steps, steps.length - 1, graph)));
  }
  return [sheet, answers];
}

export function handouts(page) {
  const buttons = ['print-passes', 'print-worksheet'];
  const remove = () => document.getElementById('pass-sheets')?.remove();
  for (const id of buttons) {
    document.getElementById(id).addEventListener('click', () => {
      const { run, step, answer } = page.state;
      const hidden = answer === 'hidden';
      remove();
      const sheets = element('div', id);
      sheets.id = 'pass-sheets';
      sheets.classList.toggle('wide', run.graph.nodeCount > WIDE_NODES);
      if (id === 'print-worksheet') {
        sheets.append(...worksheet(run, !hidden));
      } else {
        const shown = hidden ? step + 1 : run.steps.length;
        for (let index = 0; index < shown; index++) {
          sheets.append(passSheet(run, index));
        }
      }
      document.body.append(sheets);
      window.print();
    });
  }
  window.addEventListener('afterprint', remove);
  return {
    update(state) {
      for (const id of buttons) {
        document.getElementById(id).disabled = shownOf(state).steps.length === 0;
      }
    },
  };
}
