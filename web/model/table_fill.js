// Prim's table as a student fills it in at a join, judged cell by cell against the
// program's own table after join_tree and update_nearest, as plain data. Every value is
// the program's, and a node counts as re-pointed when the program's nearest tree node
// for it changed between the steps: nothing here compares costs to decide one.
import { readNodeName } from './node_names.js';
import { changedCells, rowCells } from './steps.js';
import { words } from '../words/words.js';

// The columns of a table cell asked of the student, in their order in a row.
export const COLUMNS = ['in-tree', 'nearest', 'cost', 'parent'];

// Whether the table is asked at step index: the step after it is a join step. The table
// asked is that of steps[index + 1] (after join_tree and update_nearest).
export function tableAskedAt(steps, index) {
  return steps[index + 1]?.kind === 'join';
}

// The cells asked at step index, in the order the program visits the nodes (1..n) and
// column order: every cell of the joined node's row and of each node still outside the
// tree after the join; with onlyChanged, only the cells whose shown value the join changed.
export function askedCells(steps, index, onlyChanged) {
  const after = steps[index + 1];
  const changed = changedCells(steps, index + 1);
  const cells = [];
  for (let node = 1; node < after.rows.length; node++) {
    if (node === after.selected || after.rows[node].nearest !== 0) {
      // changed[node][0] is the node's own number, never asked.
      COLUMNS.forEach((column, c) => {
        if (!onlyChanged || changed[node][c + 1]) {
          cells.push({ node, column });
        }
      });
    }
  }
  return cells;
}

// The program's value of a cell of steps[index + 1], as the table shows it (words.none
// for '-', words.noLink for no link yet, words.yes/no for in-tree): a string, or for
// 'in-tree' a boolean.
export function programValue(steps, index, node, column) {
  const row = steps[index + 1].rows[node];
  return column === 'in-tree' ? row.nearest === 0 : rowCells(row, node)[COLUMNS.indexOf(column) + 1];
}

// A typed cell's value: a number (a node as a number or a letter, readNodeName), or null
// for '-' (and, for a cost, '∞'); undefined when it cannot be read, a node's column taking
// only a node, and a parent also 0.
function readCell(column, text, n) {
  const typed = text.trim();
  if (typed === '-' || (column === 'cost' && typed === '∞')) {
    return null;
  }
  if (column === 'cost') {
    return /^[+-]?\d+$/.test(typed) ? Number(typed) : undefined;
  }
  const node = readNodeName(typed, n);
  return node === 0 && column !== 'parent' ? undefined : node;
}

// Whether a read value is what the program's row holds: in the tree no nearest node and
// no cost; outside it parent 0 (or none); with no link yet no cost, and as nearest the
// start node the program keeps there, or none.
function isRight(column, value, row) {
  const inTree = row.nearest === 0;
  if (column === 'in-tree') {
    return value === inTree;
  }
  if (column === 'parent') {
    return inTree ? value === row.parent : value === 0 || value === null;
  }
  if (inTree || row.cost === null) {
    return value === null || (column === 'nearest' && !inTree && value === row.nearest);
  }
  return value === row[column];
}

// The lengths of the paths from the start node down the program's tree at step to each
// tree node linked to node, and on along that link. A path whose tree links add up to 0
// is left out: its length is that one link's cost, which tells no path from a link.
function pathLengths(step, graph, node) {
  const lengths = [];
  for (let j = 1; j < step.rows.length; j++) {
    const link = graph.cost(node, j);
    if (step.rows[j].nearest !== 0 || link === null) {
      continue;
    }
    let down = 0;
    for (let k = j; k !== step.start; k = step.rows[k].parent) {
      down += graph.cost(k, step.rows[k].parent);
    }
    if (down !== 0) {
      lengths.push(down + link);
    }
  }
  return lengths;
}

// Why a typed cell is not the program's: [rule, ...what its sentence names], or null when it is.
function wrongCell(steps, graph, index, node, column, typed) {
  const after = steps[index + 1];
  const row = after.rows[node];
  const n = graph.nodeCount;
  const value = column === 'in-tree' ? typed : readCell(column, typed, n);
  if (isRight(column, value, row)) {
    return null;
  }
  if (value === undefined) {
    return ['unreadable', node, column, typed.trim(), n];
  }
  if (node === after.selected) {
    return ['joined', node, row.parent];
  }
  if (column === 'in-tree' || column === 'parent') {
    return ['unchanged', node, column];
  }
  if (column === 'cost' && pathLengths(after, graph, node).includes(value)) {
    return ['link-cost', node, value, row.nearest, row.cost, after.start];
  }
  if (row.cost === null) {
    return ['no-link', node, after.start];
  }
  const before = steps[index].rows[node];
  if (row.nearest !== before.nearest) {
    return ['repointed', node, row.nearest, row.cost, before.cost, before.nearest];
  }
  return ['kept', node, row.nearest, row.cost, after.selected, graph.cost(node, after.selected)];
}

// Judges the typed cells of the table asked at step index against the program's table at
// steps[index + 1]. answers: Map from `${node}:${column}` to the typed text (for
// 'in-tree': true or false, the box ticked or not). Cells not in answers are not judged.
// Returns { pass, cells: [{ node, column, value (as typed), verdict: 'right'|'wrong', rule }],
//   right, asked, first } — cells in askedCells' order, rule only on wrong cells,
//   first = the first wrong cell { node, column, rule, pass, say() } or null; say() gives
//   the sentence in the page's current language at the time it is called.
export function judgeTable(steps, graph, index, answers) {
  const { pass } = steps[index + 1];
  const cells = [];
  let first = null;
  for (const { node, column } of askedCells(steps, index, false)) {
    const key = `${node}:${column}`;
    if (!answers.has(key)) {
      continue;
    }
    const value = answers.get(key);
    const wrong = wrongCell(steps, graph, index, node, column, value);
    if (!wrong) {
      cells.push({ node, column, value, verdict: 'right' });
      continue;
    }
    const [rule, ...named] = wrong;
    cells.push({ node, column, value, verdict: 'wrong', rule });
    first ??= { node, column, rule, pass, say: () => words.fill[rule](...named) };
  }
  const right = cells.filter((cell) => cell.verdict === 'right').length;
  return { pass, cells, right, asked: cells.length, first };
}
