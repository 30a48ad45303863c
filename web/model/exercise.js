// Fresh exercises: a connected graph of 5 to 8 nodes with small positive whole costs,
// made from a seed, and the screen that a build from node 1 must pass: a tie at a
// pick, an outside node re-pointed by a join away from a link it had, and an outside
// node that keeps its tree node at an equal cost through the node that just joined.
// The screen reads the program's own steps (program.js); it picks nothing.
import { outsideNodes } from './steps.js';

// Numbers in [0, 1) from a 32-bit seed (mulberry32).
export function seededRandom(seed) {
  let a = seed;
  return () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The most costly link of an exercise: few costs, so that ties come often.
const MOST_COST = 4;

// The text of arbminim.txt for the next graph that random() makes: a tree over the
// nodes shuffled, so that the graph is connected, and a third of the other pairs linked.
export function exerciseText(random) {
  const n = 5 + Math.floor(random() * 4);
  const below = (count) => Math.floor(random() * count);
  const order = [1];
  for (let i = 2; i <= n; i++) {
    order.splice(1 + below(order.length), 0, i);
  }
  const links = new Map();
  const link = (x, y) => links.set(x < y ? `${x} ${y}` : `${y} ${x}`, 1 + below(MOST_COST));
  for (let i = 1; i < n; i++) {
    link(order[i], order[below(i)]);
  }
  for (let x = 1; x <= n; x++) {
    for (let y = x + 1; y <= n; y++) {
      if (!links.has(`${x} ${y}`) && random() < 1 / 3) {
        link(x, y);
      }
    }
  }
  const lines = [...links].map(([pair, cost]) => `${pair} ${cost}`);
  return `${n} ${links.size}\n${lines.join('\n')}\n`;
}

// Whether the steps of a build are an exercise: every node joined, and the three cases above.
export function screened(steps, graph) {
  let tie = false;
  let repointed = false;
  let kept = false;
  steps.forEach((step, index) => {
    if (step.kind === 'select' && step.selected !== 0) {
      const cost = step.rows[step.selected].cost;
      tie ||= outsideNodes(step).filter((i) => step.rows[i].cost === cost).length > 1;
    } else if (step.kind === 'join') {
      const before = steps[index - 1].rows;
      const joined = step.joins.at(-1).node;
      for (const i of outsideNodes(step)) {
        const row = step.rows[i];
        repointed ||= row.nearest !== before[i].nearest && before[i].cost !== null;
        kept ||= row.nearest === before[i].nearest && row.cost !== null && graph.cost(i, joined) === row.cost;
      }
    }
  });
  return steps.at(-1).joins.length === graph.nodeCount - 1 && tie && repointed && kept;
}
