// The steps as data (web/model/steps.js), imported as they are: what the picture draws, the
// sentence, the table's cells, the changed nodes, the Markdown and the check against the
// printed result, read from the program's own build (tests/program_in_node.mjs).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { changedNodes, rowCells, stepSentence, stepView, stepsMarkdown, stepsMatchPrinted } from '../web/model/steps.js';
import { useLanguage } from '../web/words/words.js';
import { example, runProgram } from './program_in_node.mjs';

const builds = {
  example: await runProgram(example('arbminim.txt'), 1),
  ties: await runProgram(example('ties.txt'), 1),
  disconnected: await runProgram(example('disconnected.txt'), 1),
  // 1-3 costs 0 and 3-4 costs 0; 4-5 costs the least int, and the total goes past it.
  negative: await runProgram(example('negative-costs.txt'), 1),
  nineteen: await runProgram(example('nineteen-nodes.txt'), 1),
};
const START =
  'Start: node 1 alone is the tree; every other node points at node 1, with the cost of its link to it, where there ' +
  'is one.';

describe('the step sentences', () => {
  // Worked by hand from each graph, from node 1.
  const cases = {
    example: [
      START,
      'Pass 1: node 3 is the cheapest outside the tree, cost 1 through node 1.',
      'Node 3 joins the tree through node 1; the total is now 1. Node 2 now links through node 3 at cost 1 instead ' +
        'of 3 through node 1. Node 4 now links through node 3 at cost 4; it had no link into the tree.',
      'Pass 2: node 2 is the cheapest outside the tree, cost 1 through node 3.',
      'Node 2 joins the tree through node 3; the total is now 2. Node 4 now links through node 2 at cost 2 instead ' +
        'of 4 through node 3.',
      'Pass 3: node 4 is the cheapest outside the tree, cost 2 through node 2.',
      'Node 4 joins the tree through node 2; the total is now 4.',
    ],
    ties: [
      START,
      'Pass 1: node 2 is the cheapest outside the tree, cost 1 through node 1. Nodes 2, 3 and 4 all cost 1: the lower ' +
        'number is taken.',
      'Node 2 joins the tree through node 1; the total is now 1. Node 3 keeps node 1: through node 2 it costs the ' +
        'same, 1, and the earlier tree node stays. Node 4 keeps node 1: through node 2 it costs the same, 1, and the ' +
        'earlier tree node stays.',
      'Pass 2: node 3 is the cheapest outside the tree, cost 1 through node 1. Nodes 3 and 4 both cost 1: the lower ' +
        'number is taken.',
      'Node 3 joins the tree through node 1; the total is now 2. Node 4 keeps node 1: through node 3 it costs the ' +
        'same, 1, and the earlier tree node stays.',
      'Pass 3: node 4 is the cheapest outside the tree, cost 1 through node 1.',
      'Node 4 joins the tree through node 1; the total is now 3.',
    ],
    disconnected: [
      START,
      'Pass 1: node 3 is the cheapest outside the tree, cost 2 through node 1.',
      'Node 3 joins the tree through node 1; the total is now 2. Node 2 now links through node 3 at cost 1 instead ' +
        'of 4 through node 1.',
      'Pass 2: node 2 is the cheapest outside the tree, cost 1 through node 3.',
      'Node 2 joins the tree through node 3; the total is now 3. No outside node is cheaper through node 2.',
      'Pass 3: no link leads out of the tree, so the build ends; nodes 4, 5 and 6 stay unreached.',
    ],
    // A link of cost 0 is a link: a node re-pointed away from one had it.
    negative: [
      START,
      'Pass 1: node 2 is the cheapest outside the tree, cost -3 through node 1.',
      'Node 2 joins the tree through node 1; the total is now -3. Node 3 now links through node 2 at cost -1 ' +
        'instead of 0 through node 1. Node 4 now links through node 2 at cost 5; it had no link into the tree.',
      'Pass 2: node 3 is the cheapest outside the tree, cost -1 through node 2.',
      'Node 3 joins the tree through node 2; the total is now -4. Node 4 now links through node 3 at cost 0 instead ' +
        'of 5 through node 2. Node 5 now links through node 3 at cost 7; it had no link into the tree.',
      'Pass 3: node 4 is the cheapest outside the tree, cost 0 through node 3.',
      'Node 4 joins the tree through node 3; the total is now -4. Node 5 now links through node 4 at cost ' +
        '-2147483648 instead of 7 through node 3.',
      'Pass 4: node 5 is the cheapest outside the tree, cost -2147483648 through node 4.',
      'Node 5 joins the tree through node 4; the total is now -2147483652.',
    ],
  };
  for (const [build, sentences] of Object.entries(cases)) {
    test(`${build} from node 1`, () => {
      const { steps, graph } = builds[build];
      assert.deepEqual(
        steps.map((step, index) => stepSentence(steps, index, graph)),
        sentences,
      );
    });
  }
});

test('in Romanian too, a node re-pointed away from a link of cost 0 had it', () => {
  const { steps, graph } = builds.negative;
  useLanguage('ro');
  try {
    assert.equal(
      stepSentence(steps, 2, graph),
      'Nodul 2 intră în arbore prin nodul 1; totalul este acum -3. Nodul 3 se leagă acum prin nodul 2 cu costul -1 ' +
        'în loc de 0 prin nodul 1. Nodul 4 se leagă acum prin nodul 2 cu costul 5; nu avea nicio muchie spre arbore.',
    );
  } finally {
    useLanguage('en');
  }
});

describe('what the picture draws of a step', () => {
  const { steps } = builds.example;
  const cases = [
    [
      'the seed',
      0,
      { inTree: [null, true, false, false, false], pass: [], candidates: ['1-2', '1-3'], picked: null, changed: [] },
    ],
    [
      'the first select',
      1,
      { inTree: [null, true, false, false, false], pass: [], candidates: ['1-2', '1-3'], picked: '1-3', changed: [] },
    ],
    [
      'the first join',
      2,
      {
        inTree: [null, true, false, true, false],
        pass: [['1-3', 1]],
        candidates: ['2-3', '3-4'],
        picked: null,
        changed: [2, 3, 4],
      },
    ],
    [
      'the second join',
      4,
      {
        inTree: [null, true, true, true, false],
        pass: [
          ['1-3', 1],
          ['2-3', 2],
        ],
        candidates: ['2-4'],
        picked: null,
        changed: [2, 4],
      },
    ],
    [
      'the last join',
      6,
      {
        inTree: [null, true, true, true, true],
        pass: [
          ['1-3', 1],
          ['2-3', 2],
          ['2-4', 3],
        ],
        candidates: [],
        picked: null,
        changed: [4],
      },
    ],
  ];
  for (const [name, index, want] of cases) {
    test(`${name}: step ${index} of the example from node 1`, () => {
      const view = stepView(steps, index);
      assert.equal(view.start, 1);
      assert.deepEqual(view.inTree, want.inTree);
      assert.deepEqual([...view.pass], want.pass);
      assert.deepEqual([...view.candidates].sort(), want.candidates);
      assert.equal(view.picked, want.picked);
      assert.equal(view.pickedNode, want.picked ? steps[index].selected : 0);
      assert.deepEqual([...view.changed].sort(), want.changed);
      assert.equal(view.unreached, false);
    });
  }

  test('the pass that ends the build with nodes unreached', () => {
    const view = stepView(builds.disconnected.steps, 5);
    assert.equal(view.unreached, true);
    assert.equal(view.picked, null);
    assert.equal(view.pickedNode, 0);
    assert.deepEqual([...view.candidates], []);
    assert.deepEqual(view.inTree, [null, true, true, true, false, false, false]);
  });
});

describe('the changed nodes and the table cells', () => {
  test('at the seed every node is changed; at a select none; at a join those whose entries moved', () => {
    const { steps } = builds.example;
    assert.deepEqual([...changedNodes(steps, 0)].sort(), [1, 2, 3, 4]);
    assert.deepEqual([...changedNodes(steps, 1)], []);
    // Node 2 re-pointed to 3 and cheaper, node 3 in the tree with its parent, node 4 given a first link.
    assert.deepEqual([...changedNodes(steps, 2)].sort(), [2, 3, 4]);
    // At the tie's joins the outside nodes keep their entries.
    assert.deepEqual([...changedNodes(builds.ties.steps, 2)], [2]);
  });

  const cases = [
    ['the start node', 'example', 0, 1, ['1', 'yes', '-', '-', '0']],
    ['a link at the seed', 'example', 0, 2, ['2', 'no', '1', '3', '0']],
    ['no link yet', 'example', 0, 4, ['4', 'no', '1', 'no link yet', '0']],
    ['a node that joined', 'example', 2, 3, ['3', 'yes', '-', '-', '1']],
    ['a link of cost 0', 'negative', 4, 4, ['4', 'no', '3', '0', '0']],
    ['a negative cost', 'negative', 2, 3, ['3', 'no', '2', '-1', '0']],
    ['an unreached node at the end', 'disconnected', 5, 4, ['4', 'no', '1', 'no link yet', '0']],
  ];
  for (const [name, build, index, node, cells] of cases) {
    test(`${name}: node ${node} at step ${index} of ${build}`, () => {
      assert.deepEqual(rowCells(builds[build].steps[index].rows[node], node), cells);
    });
  }
});

test('the steps as Markdown: the trace, then the table at the start and after each pass', () => {
  const headings = '| Node | In tree | Nearest tree node | Cost | Parent |\n| --- | --- | --- | --- | --- |';
  const table = (...rows) => [headings, ...rows.map((row) => `| ${row.join(' | ')} |`)].join('\n');
  const expected = [
    "# Prim's passes from node 1",
    '| Pass | Node | Through | Cost | Total |\n| --- | --- | --- | --- | --- |\n' +
      '| 1 | 3 | 1 | 1 | 1 |\n| 2 | 2 | 3 | 1 | 2 |\n| 3 | 4 | 2 | 2 | 4 |',
    '## Start',
    table([1, 'yes', '-', '-', 0], [2, 'no', 1, 3, 0], [3, 'no', 1, 1, 0], [4, 'no', 1, 'no link yet', 0]),
    '## After pass 1',
    table([1, 'yes', '-', '-', 0], [2, 'no', 3, 1, 0], [3, 'yes', '-', '-', 1], [4, 'no', 3, 4, 0]),
    '## After pass 2',
    table([1, 'yes', '-', '-', 0], [2, 'yes', '-', '-', 3], [3, 'yes', '-', '-', 1], [4, 'no', 2, 2, 0]),
    '## After pass 3',
    table([1, 'yes', '-', '-', 0], [2, 'yes', '-', '-', 3], [3, 'yes', '-', '-', 1], [4, 'yes', '-', '-', 2]),
  ];
  assert.equal(stepsMarkdown(builds.example.steps), `${expected.join('\n\n')}\n`);
});

describe('the steps against the result the program printed', () => {
  for (const build of Object.keys(builds)) {
    test(`${build} from node 1: the steps end with the printed tree`, () => {
      const { steps, printed } = builds[build];
      assert.equal(stepsMatchPrinted(steps, printed), true, JSON.stringify(printed));
    });
  }

  const { steps, printed } = builds.example;
  const cases = [
    ['another total', printed.replace('costul este 4', 'costul este 5')],
    ['a total that only starts alike', printed.replace('costul este 4', 'costul este 41')],
    ['another parent', printed.replace('0 3 1 2 ', '0 3 1 3 ')],
    ['a parent less', printed.replace('0 3 1 2 ', '0 3 1 ')],
    ['no result', 'ok\nnodul de inceput '],
  ];
  for (const [name, text] of cases) {
    test(`${name}: not the steps' tree`, () => {
      assert.equal(stepsMatchPrinted(steps, text), false);
    });
  }

  test('steps that end with another total or another parent are not the printed tree', () => {
    const last = steps.at(-1);
    const otherTotal = [...steps.slice(0, -1), { ...last, total: 5 }];
    assert.equal(stepsMatchPrinted(otherTotal, printed), false);
    const rows = last.rows.map((row, i) => (i === 4 ? { ...row, parent: 3 } : row));
    assert.equal(stepsMatchPrinted([...steps.slice(0, -1), { ...last, rows }], printed), false);
  });
});
