// A saved work (model/work_file.js) marked again: every answer judged, as the page judges
// it live, against the program's own build of the work's graph from its start node. No
// figure the file may hold is read: each mark comes from the answers and the program.
import { asksAt, checkWork, judgeGuess } from './judge.js';
import { judgeTable, programValue, tableAskedAt } from './table_fill.js';

// Whether an answer could have been asked in this build.
const FITS = {
  guess: (steps, graph, answer) => asksAt(steps, answer.step) && answer.node <= graph.nodeCount,
  cell: (steps, graph, answer) => tableAskedAt(steps, answer.step) && answer.node <= graph.nodeCount,
  check: () => true,
};

// built: { graph, steps }, the program's. Gives { guesses: { right, asked }, cells: { right,
// asked }, firstWrongPass (null when none), checks (each check's verdict), judged }, judged
// being each answer as judged, for the student's answers to be shown beside the program's:
// the guesses and cells by step, then the checks; a cell's program() and a guess's or a
// check's say() name the nodes as the page does at the time they are called. Or
// { misfit }, the index of the first answer that this build never asked for.
export function markWork(work, { graph, steps }) {
  const misfit = work.answers.findIndex((answer) => !FITS[answer.kind](steps, graph, answer));
  if (misfit >= 0) {
    return { misfit };
  }
  // As live, a guess is asked once at a step, and a table's cells are judged as last typed.
  const guessed = new Map();
  const typed = new Map();
  const checks = [];
  for (const answer of work.answers) {
    if (answer.kind === 'guess' && !guessed.has(answer.step)) {
      guessed.set(answer.step, {
        ...answer,
        pass: steps[answer.step + 1].pass,
        ...judgeGuess(steps, answer.step, answer.node),
      });
    } else if (answer.kind === 'cell') {
      const cells = typed.get(answer.step) ?? new Map();
      typed.set(answer.step, cells.set(`${answer.node}:${answer.column}`, answer.value));
    } else if (answer.kind === 'check') {
      checks.push({ ...answer, ...checkWork(steps, graph, answer.value) });
    }
  }
  const guesses = [...guessed.values()];
  const tables = [...typed].map(([step, cells]) => ({ step, ...judgeTable(steps, graph, step, cells) }));
  const cells = tables.flatMap(({ step, pass, cells: judged }) =>
    judged.map((cell) => ({
      kind: 'cell',
      step,
      pass,
      ...cell,
      program: () => programValue(steps, step, cell.node, cell.column),
    })),
  );
  const wrongPasses = [
    ...guesses.filter((guess) => guess.verdict !== 'right').map((guess) => guess.pass),
    ...tables.filter((table) => table.first).map((table) => table.pass),
  ];
  const count = (judged) => ({ right: judged.filter((each) => each.verdict === 'right').length, asked: judged.length });
  return {
    guesses: count(guesses),
    cells: { right: tables.reduce((sum, t) => sum + t.right, 0), asked: tables.reduce((sum, t) => sum + t.asked, 0) },
    firstWrongPass: wrongPasses.length > 0 ? Math.min(...wrongPasses) : null,
    checks: checks.map((check) => check.verdict),
    judged: [...guesses, ...cells].sort((a, b) => a.step - b.step).concat(checks),
  };
}
