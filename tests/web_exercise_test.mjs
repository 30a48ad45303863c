// Fresh exercises (web/model/exercise.js), imported as they are: the graphs made from a seed,
// each run by the program's own build from node 1 (tests/program_in_node.mjs), as the
// page's New exercise runs them, and the screen that keeps the ones a class should see.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { exerciseText, screened, seededRandom } from '../web/model/exercise.js';
import { runProgram } from './program_in_node.mjs';

// The page's bound on the graphs tried for one seed.
const TRIES = 200;

// The first graph from the seed that passes the screen, as the page makes it.
async function exerciseFrom(seed) {
  const random = seededRandom(seed);
  for (let tries = 0; tries < TRIES; tries++) {
    const text = exerciseText(random);
    const build = await runProgram(text, 1);
    if (screened(build.steps, build.graph)) {
      return { text, ...build };
    }
  }
  throw new Error(`no exercise from seed ${seed} in ${TRIES} graphs`);
}

// The file's links, as written: [x, y, cost].
function linksOf(text) {
  const [head, ...lines] = text.trimEnd().split('\n');
  const [n, m] = head.split(' ').map(Number);
  assert.equal(lines.length, m, `m is the number of links\n${text}`);
  return { n, links: lines.map((line) => line.split(' ').map(Number)) };
}

// What the class is to meet in the build, read from the program's tables.
function casesOf(steps, graph) {
  const outside = (step) => step.rows.flatMap((row, i) => (row && row.nearest !== 0 ? [i] : []));
  const found = { tie: false, repointed: false, kept: false };
  steps.forEach((step, index) => {
    if (step.kind === 'select' && step.selected !== 0) {
      const cheapest = step.rows[step.selected].cost;
      found.tie ||= outside(step).filter((i) => step.rows[i].cost === cheapest).length > 1;
    }
    if (step.kind === 'join') {
      const joined = step.joins.at(-1).node;
      for (const i of outside(step)) {
        const [now, before] = [step.rows[i], steps[index - 1].rows[i]];
        // Away from a link it had: a first link, where it had none, is not one.
        found.repointed ||= now.nearest !== before.nearest && before.cost !== null;
        found.kept ||= now.nearest === before.nearest && now.cost !== null && graph.cost(i, joined) === now.cost;
      }
    }
  });
  return found;
}

function assertWellMade(text, n, links) {
  assert.ok(n >= 5 && n <= 8, `5 to 8 nodes\n${text}`);
  const pairs = new Set();
  for (const [x, y, cost] of links) {
    assert.ok(x >= 1 && x <= n && y >= 1 && y <= n && x !== y, `link ${x}-${y} joins two nodes\n${text}`);
    assert.ok(Number.isInteger(cost) && cost >= 1 && cost <= 4, `link ${x}-${y} costs 1 to 4\n${text}`);
    const pair = `${Math.min(x, y)}-${Math.max(x, y)}`;
    assert.ok(!pairs.has(pair), `the pair ${pair} is in the file twice\n${text}`);
    pairs.add(pair);
  }
}

describe('the exercises made from seeds', () => {
  // The page's seeds are any 32-bit number.
  const seeds = [0, ...Array.from({ length: 80 }, (_, i) => 1 + i * 7919), 2 ** 31, 2 ** 32 - 1];

  test('each is well made, connected, and holds a tie, a node re-pointed away from its link and a node kept', async () => {
    for (const seed of seeds) {
      const { text, graph, steps } = await exerciseFrom(seed);
      const { n, links } = linksOf(text);
      assertWellMade(text, n, links);
      assert.equal(graph.nodeCount, n, `seed ${seed}: the program read n\n${text}`);
      assert.equal(graph.links.length, links.length, `seed ${seed}: the program kept every link\n${text}`);
      assert.equal(steps.at(-1).joins.length, n - 1, `seed ${seed}: every node joins from node 1\n${text}`);
      assert.deepEqual(
        casesOf(steps, graph),
        { tie: true, repointed: true, kept: true },
        `seed ${seed}: the cases a class is to meet\n${text}`,
      );
    }
  });

  test('the same seed makes the same exercise', async () => {
    for (const seed of [5, 2 ** 32 - 1]) {
      assert.equal((await exerciseFrom(seed)).text, (await exerciseFrom(seed)).text);
    }
  });

  test('every graph made, screened or not, is well made and connected', async () => {
    const random = seededRandom(2024);
    for (let round = 0; round < 150; round++) {
      const text = exerciseText(random);
      const { n, links } = linksOf(text);
      assertWellMade(text, n, links);
      const { steps } = await runProgram(text, 1);
      assert.equal(steps.at(-1).joins.length, n - 1, `every node joins from node 1\n${text}`);
    }
  });
});

describe('the screen, on graphs worked by hand from node 1', () => {
  // Pass 1 ties 2 and 3 at cost 1 and takes 2; its join re-points 4 from 1-4 (5) to 2-4 (2),
  // and 3 keeps node 1 at cost 1 through node 2 too; 3 then gives 5 its first link.
  const ALL = '5 6\n1 2 1\n1 3 1\n1 4 5\n2 4 2\n2 3 1\n3 5 1\n';
  const cases = [
    ['all three cases', ALL, true],
    // 4's only change is a first link.
    ['no node re-pointed away from a link', '5 5\n1 2 1\n1 3 1\n2 4 2\n2 3 1\n3 5 1\n', false],
    ['no tie at a pick', '5 6\n1 2 1\n1 3 2\n1 4 5\n2 4 3\n2 3 2\n3 5 1\n', false],
    ['no node kept at an equal cost', '5 5\n1 2 1\n1 3 1\n1 4 5\n2 4 2\n3 5 1\n', false],
    ['a node never reached', ALL.replace('5 6', '6 6'), false],
  ];
  for (const [name, text, passes] of cases) {
    test(name, async () => {
      const { steps, graph } = await runProgram(text, 1);
      assert.equal(screened(steps, graph), passes);
    });
  }
});
