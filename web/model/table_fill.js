// Prim's table filled in by a student at a join, as plain data: which cells are asked,
// the program's value of each, and each typed cell judged against the program's table
// after the join (program.js replays it). Nothing here re-points a node: every value
// is read from the program's own rows.
import { changedCells, rowCells } from './steps.js';
import { words } from '../words/words.js';

// The columns of a table cell asked of the student, in their order in a row.
export const COLUMNS = ['in-tree', 'nearest', 'cost', 'parent'];

// Whether the table is asked at step index: the step after it is a join step.
export function tableAskedAt(steps, index) {
  return steps[index + 1]?.kind === 'join';
}

// The cells asked at step index: the joined node's row and each outside node's, in node
// and column order; with onlyChanged, only the cells whose shown value the join changed.
export function askedCells(steps, index, onlyChanged) {
  const after = steps[index + 1];
  const joined = after.joins.at(-1).node;
  const changed = changedCells(steps, index + 1);
  const cells = [];
  for (let node = 1; node < after.rows.length; node++) {
    if (node === joined || after.rows[node].nearest !== 0) {
      COLUMNS.forEach((column, c) => {
        if (!onlyChanged || changed[node][c + 1]) {
          cells.push({ node, column });
        }
      });
    }
  }
  return cells;
}

// The program's value of a cell after the join, as the table shows it; a boolean for 'in-tree'.
export function programValue(steps, index, node, column) {
  const row = steps[index + 1].rows[node];
  return column === 'in-tree' ? row.nearest === 0 : rowCells(row, node)[COLUMNS.indexOf(column) + 1];
}

// The texts taken for a cell: the program's, and for no value the other ways to write it.
function accepted(steps, index, node, column) {
  const row = steps[index + 1].rows[node];
  const inTree = row.nearest === 0;
  if (column === 'parent' && !inTree) {
    return ['0', '-'];
  }
  if (!inTree && row.cost === null) {
    return column === 'nearest' ? [String(row.nearest), '-'] : ['-', '∞'];
  }
  return [programValue(steps, index, node, column)];
}

// Why a wrong cell is wrong, from the program's rows before and after the join.
function ruleOf(steps, index, node, column, typed) {
  if (typeof typed === 'string' && !/^(\d+|-|∞)$/.test(typed)) {
    return 'unreadable';
  }
  const after = steps[index + 1];
  if (node === after.joins.at(-1).node) {
    return 'joined';
  }
  if (column === 'in-tree' || column === 'parent') {
    return 'unchanged';
  }
  if (after.rows[node].cost === null) {
    return 'no-link';
  }
  return after.rows[node].nearest === steps[index].rows[node].nearest ? 'kept' : 'repointed';
}

// The typed cells (answers: `${node}:${column}` to the text, or to true/false for
// 'in-tree') judged against the program's table after the join at step index.
export function judgeTable(steps, graph, index, answers) {
  const pass = steps[index + 1].pass;
  const cells = [];
  for (const { node, column } of askedCells(steps, index, false)) {
    const key = `${node}:${column}`;
    if (!answers.has(key)) {
      continue;
    }
    const raw = answers.get(key);
    const value = typeof raw === 'string' ? raw.trim() : raw;
    const right =
      column === 'in-tree'
        ? value === programValue(steps, index, node, column)
        : accepted(steps, index, node, column).includes(value);
    cells.push(
      right
        ? { node, column, value: raw, verdict: 'right' }
        : { node, column, value: raw, verdict: 'wrong', rule: ruleOf(steps, index, node, column, value) },
    );
  }
  const wrong = cells.find((cell) => cell.verdict === 'wrong');
  const first = wrong && {
    node: wrong.node,
    column: wrong.column,
    rule: wrong.rule,
    pass,
    say: () => {
      const shown = programValue(steps, index, wrong.node, wrong.column);
      const value = typeof shown === 'boolean' ? (shown ? words.yes : words.no) : shown;
      return `${words.headings[0]} ${wrong.node}, ${words.headings[COLUMNS.indexOf(wrong.column) + 1]}: ${value}.`;
    },
  };
  return {
    pass,
    cells,
    right: cells.filter((cell) => cell.verdict === 'right').length,
    asked: cells.length,
    first: first ?? null,
  };
}
