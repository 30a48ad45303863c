// The table a student fills in at a join step, judged cell by cell against the
// program's own table after that join (steps[index + 1]).
import { rowCells } from './steps.js';

// The columns of a table cell asked of the student, in their order in a row.
export const COLUMNS = ['in-tree', 'nearest', 'cost', 'parent'];

// Whether the table is asked at step index: the step after it is a join step.
export function tableAskedAt(steps, index) {
  return steps[index + 1]?.kind === 'join';
}

// The program's value of a cell of steps[index + 1], as the table shows it: a string,
// or for 'in-tree' a boolean.
export function programValue(steps, index, node, column) {
  const row = steps[index + 1].rows[node];
  return column === 'in-tree' ? row.nearest === 0 : rowCells(row, node)[COLUMNS.indexOf(column) + 1];
}

// The cells asked at step index, node by node in column order: the joined node's row and
// each row still outside the tree; with onlyChanged, only the cells whose shown value changed.
export function askedCells(steps, index, onlyChanged) {
  const after = steps[index + 1];
  const cells = [];
  for (let node = 1; node < after.rows.length; node++) {
    if (node !== after.selected && after.rows[node].nearest === 0) {
      continue;
    }
    const before = rowCells(steps[index].rows[node], node);
    const now = rowCells(after.rows[node], node);
    COLUMNS.forEach((column, c) => {
      if (!onlyChanged || before[c + 1] !== now[c + 1]) {
        cells.push({ node, column });
      }
    });
  }
  return cells;
}

// The typed cells of the table asked at step index (answers: Map from `${node}:${column}`
// to the text typed, or true/false for 'in-tree'), each right when it is the program's
// value; cells not typed are not judged. { pass, cells, right, asked, first }.
export function judgeTable(steps, graph, index, answers) {
  const pass = steps[index + 1].pass;
  const cells = askedCells(steps, index, false)
    .filter(({ node, column }) => answers.has(`${node}:${column}`))
    .map(({ node, column }) => {
      const value = answers.get(`${node}:${column}`);
      const program = programValue(steps, index, node, column);
      const right = typeof value === 'boolean' ? value === program : String(value).trim() === program;
      return { node, column, value, verdict: right ? 'right' : 'wrong' };
    });
  const wrong = cells.find((cell) => cell.verdict === 'wrong');
  return {
    pass,
    cells,
    right: cells.filter((cell) => cell.verdict === 'right').length,
    asked: cells.length,
    first: wrong ? { node: wrong.node, column: wrong.column, pass } : null,
  };
}
