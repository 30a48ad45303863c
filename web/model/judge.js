// A student's answers judged against the program's own build, as plain data: a guess
// of the node that joins next, and a join order or a parent list typed in. Each is
// read against the program's tables at the steps program.js replays: the pick is
// always the program's, and a cost is read from its table only to say why a guess is
// not that pick (as steps.js reads one to name a tie).
import { readNodeName } from './node_names.js';
import { words } from '../words/words.js';

// The select step that follows step index, or null when none does.
function nextSelect(steps, index) {
  const next = steps[index + 1];
  return next?.kind === 'select' ? next : null;
}

// Whether a student is asked at step index which node joins next: a select step follows.
export function asksAt(steps, index) {
  return nextSelect(steps, index) !== null;
}

// Why guess (a node, or 0 for "no node can join") is or is not the program's next pick
// from the table at step index: 'right', 'tie', 'costlier', 'no-link' or 'in-tree'.
function verdictOf(step, pick, guess) {
  if (guess === 0) {
    return pick === 0 ? 'right' : 'costlier';
  }
  const row = step.rows[guess];
  if (row.nearest === 0) {
    return 'in-tree';
  }
  if (row.cost === null) {
    return 'no-link';
  }
  if (guess === pick) {
    return 'right';
  }
  return row.cost === step.rows[pick].cost ? 'tie' : 'costlier';
}

// The judgement of a guess at step index, which asksAt: { verdict, pick, say() }, say giving
// the sentence in the page's language at the time it is called.
export function judgeGuess(steps, index, guess) {
  const select = nextSelect(steps, index);
  const pick = select.selected;
  const verdict = verdictOf(steps[index], pick, guess);
  const rows = steps[index].rows;
  const say = () => {
    const picked = pick === 0 ? words.asks.noneJoins : words.asks.joins(pick, rows[pick].cost, rows[pick].nearest);
    if (guess === 0) {
      return verdict === 'right' ? words.asks.rightNone : words.asks.canJoin(picked);
    }
    const row = rows[guess];
    return {
      right: () => words.asks.right(picked),
      tie: () => words.asks.tie(guess, row.cost, pick, picked),
      costlier: () => words.asks.costlier(guess, row.cost, row.nearest, pick, rows[pick]?.cost, picked),
      'no-link': () => words.asks.noLink(guess, picked),
      'in-tree': () => words.asks.inTree(guess, picked),
    }[verdict]();
  };
  return { verdict, pick, say };
}

// The nodes of a typed answer (parts: its texts), each a number or a letter, '-' and 0
// standing for no node (readNodeName), undefined for one that looks like a node but is
// none of the graph's; or the reason it cannot be read: 'empty' or 'not-number'.
function numbersOf(text, n) {
  const parts = text.trim().split(/[\s,]+/);
  if (parts[0] === '') {
    return { unreadable: 'empty' };
  }
  if (!parts.every((part) => /^([+-]?\d+|[a-z]|-)$/i.test(part))) {
    return { unreadable: 'not-number' };
  }
  return { parts, numbers: parts.map((part) => readNodeName(part, n)) };
}

// A typed join order checked against the program's passes: the first pass whose node is
// not the program's pick, and why, with the step to show (the table that pass picks from).
function checkOrder(steps, order) {
  const joins = steps.at(-1).joins;
  for (let pass = 1; pass <= Math.max(order.length, joins.length); pass++) {
    const index = 2 * pass - 2;
    const guess = order[pass - 1];
    if (guess === undefined) {
      return { verdict: 'differs', pass, reason: 'missing', step: index, say: () => words.asks.missing(pass) };
    }
    if (pass > joins.length) {
      return { verdict: 'differs', pass, reason: 'extra', step: steps.length - 1, say: () => words.asks.extra(pass) };
    }
    if (guess !== joins[pass - 1].node) {
      const row = steps[index].rows[guess];
      const pick = steps[index + 1].selected;
      const reason = verdictOf(steps[index], pick, guess);
      const cheapest = pick === 0 ? null : steps[index].rows[pick].cost;
      return {
        verdict: 'differs',
        pass,
        reason,
        step: index,
        say: () => words.asks.orderDiffers(pass, guess, reason, row.cost, row.nearest, cheapest),
      };
    }
  }
  return { verdict: 'same', say: () => words.asks.sameOrder };
}

// Whether parents (index 1..n) hang every node the program reached from start, through
// links of the graph, and leave the others at 0; gives the tree's total, or null.
function treeTotal(graph, reached, start, parents) {
  let total = 0;
  for (let i = 1; i <= graph.nodeCount; i++) {
    if (!reached.has(i) || i === start) {
      if (parents[i] !== 0) {
        return null;
      }
      continue;
    }
    const cost = parents[i] === 0 ? null : graph.cost(i, parents[i]);
    if (cost === null) {
      return null;
    }
    total += cost;
    // Up the parents, at most n links, to the start node.
    let node = i;
    for (let up = 0; node !== start && up < graph.nodeCount; up++) {
      node = parents[node];
    }
    if (node !== start) {
      return null;
    }
  }
  return total;
}

// A typed parent list (index 1..n) checked against the tree the program printed.
function checkParents(steps, graph, parents) {
  const last = steps.at(-1);
  const start = last.start;
  const joined = last.joins.map((join) => join.node);
  const reached = new Set([start, ...joined]);
  const theirs = last.rows.map((row) => row?.parent);
  const order = [start, ...joined];
  for (let i = 1; i <= graph.nodeCount; i++) {
    if (!reached.has(i)) {
      order.push(i);
    }
  }
  const node = order.find((i) => parents[i] !== theirs[i]);
  if (node === undefined) {
    return { verdict: 'same', say: () => words.asks.sameParents };
  }
  const total = treeTotal(graph, reached, start, parents);
  const mine = parents[node];
  const via = theirs[node];
  const program = () => words.asks.programLink(node, via, via === 0 ? null : graph.cost(node, via));
  if (total === last.total) {
    return {
      verdict: 'other-minimum',
      node,
      say: () => words.asks.otherMinimum(total, node, mine, graph.cost(node, mine), program()),
    };
  }
  let say;
  if (mine !== 0 && graph.cost(node, mine) === null) {
    say = () => words.asks.noSuchLink(node, mine, program());
  } else if (total === null) {
    say = () => words.asks.notTree(node, start, program());
  } else {
    say = () => words.asks.parentDiffers(node, mine, graph.cost(node, mine), program());
  }
  return { verdict: 'differs', node, say };
}

// What a student typed, checked against the program's build: a join order (fewer than n
// nodes, the start node left out; or n distinct nodes, none 0, the start node first)
// or else a parent list (n nodes, 0 or '-' for none), each node a number or a letter. Gives { verdict, say() } with, as they apply,
// unreadable (why it cannot be read), pass, reason, node and step.
export function checkWork(steps, graph, text) {
  const n = graph.nodeCount;
  const { start } = steps[0];
  const { parts, numbers, unreadable } = numbersOf(text, n);
  if (unreadable) {
    return { verdict: 'unreadable', unreadable, say: () => words.asks.unreadable[unreadable](n) };
  }
  if (numbers.length > n) {
    return { verdict: 'unreadable', unreadable: 'count', say: () => words.asks.unreadable.count(n, numbers.length) };
  }
  const withStart = numbers.length === n && numbers[0] === start && !numbers.includes(0) && new Set(numbers).size === n;
  const asParents = numbers.length === n && !withStart;
  const low = asParents ? 0 : 1;
  const outside = numbers.findIndex((number) => !(number >= low));
  if (outside >= 0) {
    return {
      verdict: 'unreadable',
      unreadable: 'range',
      say: () => words.asks.unreadable.range(parts[outside], low, n, asParents),
    };
  }
  if (asParents) {
    return checkParents(steps, graph, [0, ...numbers]);
  }
  return checkOrder(steps, withStart ? numbers.slice(1) : numbers);
}
