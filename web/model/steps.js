// The steps of the build, for a class to follow, as plain data: what the picture
// draws of a step, the sentence that tells it, the table's cells and the Markdown
// text of all the steps, from the program's tables (program.js reads them). Nothing
// here picks a node or compares costs to pick one: each pick is the program's.
import { RESULT } from '../words/messages.js';
import { nodeName, words } from '../words/words.js';

function linkKey(x, y) {
  return x < y ? `${x}-${y}` : `${y}-${x}`;
}

// The nodes whose table entries differ from the step before; at the seed, every node.
export function changedNodes(steps, index) {
  const changed = new Set();
  const rows = steps[index].rows;
  for (let i = 1; i < rows.length; i++) {
    const before = index > 0 ? steps[index - 1].rows[i] : null;
    if (
      !before ||
      before.nearest !== rows[i].nearest ||
      before.cost !== rows[i].cost ||
      before.parent !== rows[i].parent
    ) {
      changed.add(i);
    }
  }
  return changed;
}

// The nodes outside the tree at a step.
export function outsideNodes(step) {
  return step.rows.flatMap((row, i) => (row && row.nearest !== 0 ? [i] : []));
}

// What the picture draws of a step.
export function stepView(steps, index) {
  const step = steps[index];
  const pass = new Map(step.joins.map((join) => [linkKey(join.node, join.via), join.pass]));
  const candidates = new Set();
  for (const i of outsideNodes(step)) {
    if (step.rows[i].cost !== null) {
      candidates.add(linkKey(i, step.rows[i].nearest));
    }
  }
  const picking = step.kind === 'select' && step.selected !== 0;
  return {
    start: step.start,
    inTree: step.rows.map((row) => row && row.nearest === 0),
    pass,
    candidates,
    picked: picking ? linkKey(step.selected, step.rows[step.selected].nearest) : null,
    pickedNode: picking ? step.selected : 0,
    changed: step.kind === 'join' ? changedNodes(steps, index) : new Set(),
    unreached: step.kind === 'select' && step.selected === 0,
  };
}

// The step's sentence, from the tables; graph.cost may be read to name a tie.
export function stepSentence(steps, index, graph) {
  const step = steps[index];
  if (step.kind === 'seed') {
    return words.seed(step.start);
  }
  if (step.kind === 'select') {
    if (step.selected === 0) {
      return words.noneLeft(step.pass, outsideNodes(step));
    }
    const row = step.rows[step.selected];
    const tied = outsideNodes(step).filter((i) => step.rows[i].cost === row.cost);
    const tie = tied.length > 1 ? ` ${words.tie(tied, row.cost)}` : '';
    return words.picked(step.pass, step.selected, row.cost, row.nearest) + tie;
  }
  const before = steps[index - 1].rows;
  const join = step.joins[step.joins.length - 1];
  const parts = [words.joined(join.node, join.via, join.total)];
  for (const i of outsideNodes(step)) {
    const row = step.rows[i];
    if (row.nearest !== before[i].nearest) {
      parts.push(words.repointed(i, row.nearest, row.cost, before[i].cost, before[i].nearest));
    } else if (row.cost !== null && graph.cost(i, join.node) === row.cost) {
      parts.push(words.kept(i, row.nearest, join.node, row.cost));
    }
  }
  if (parts.length === 1 && outsideNodes(step).length > 0) {
    parts.push(words.unchanged(join.node));
  }
  return parts.join(' ');
}

// For each node (from 1), which of its row's cells the step changed: a changed entry's
// cells whose text differs from the step before; at the seed, every cell.
export function changedCells(steps, index) {
  const changed = changedNodes(steps, index);
  return steps[index].rows.map((row, i) => {
    if (!row) {
      return null;
    }
    const old = index > 0 ? rowCells(steps[index - 1].rows[i], i) : null;
    return rowCells(row, i).map((text, c) => changed.has(i) && (!old || old[c] !== text));
  });
}

// The table's cells for a node at a step, as text, each node by its name: a parent 0
// (the start node's, and an outside node's) is 0 with numbers and '-' with letters.
export function rowCells(row, i) {
  const inTree = row.nearest === 0;
  const cost = row.cost === null ? (inTree ? words.none : words.noLink) : String(row.cost);
  return [
    nodeName(i),
    inTree ? words.yes : words.no,
    inTree ? words.none : nodeName(row.nearest),
    cost,
    nodeName(row.parent),
  ];
}

function markdownTable(headings, rows) {
  const line = (cells) => `| ${cells.join(' | ')} |`;
  return [line(headings), line(headings.map(() => '---')), ...rows.map(line)].join('\n');
}

// The steps as Markdown: the trace, then the table at the start and after each pass.
export function stepsMarkdown(steps) {
  const last = steps[steps.length - 1];
  const trace = last.joins.map((join) => [join.pass, nodeName(join.node), nodeName(join.via), join.cost, join.total]);
  const parts = [words.markdownTitle(last.start), markdownTable(words.traceHeadings, trace)];
  for (const step of steps.filter((s) => s.kind !== 'select')) {
    parts.push(step.kind === 'seed' ? words.markdownStart : words.markdownPass(step.pass));
    parts.push(
      markdownTable(
        words.headings,
        step.rows.slice(1).map((row, i) => rowCells(row, i + 1)),
      ),
    );
  }
  return `${parts.join('\n\n')}\n`;
}

// Whether the last step ends with the cost and the parents of the result the program printed.
export function stepsMatchPrinted(steps, printed) {
  const found = new RegExp(`${RESULT.cost}(-?\\d+)\\n${RESULT.tree}((?:-?\\d+ )*)$`).exec(printed);
  if (!found) {
    return false;
  }
  const last = steps[steps.length - 1];
  const parents = last.rows
    .slice(1)
    .map((row) => `${row.parent} `)
    .join('');
  return found[1] === String(last.total) && found[2] === parents;
}
