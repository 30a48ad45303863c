// The page's judge (web/model/judge.js), imported as it is: a guess of the next node to join
// and "Check my work", against the steps and graph of the program's own build
// (tests/program_in_node.mjs), from node 1 of the examples.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { asksAt, checkWork, judgeGuess } from '../web/model/judge.js';
import { useLanguage } from '../web/words/words.js';
import { example, runProgram } from './program_in_node.mjs';

// Steps of the example from node 1: 0 seed, then for each pass a select and a join
// (3 through 1, 2 through 3, 4 through 2; parents 0 3 1 2, total 4).
const builds = {
  example: await runProgram(example('arbminim.txt'), 1),
  // Every link costs 1: the program takes 2, 3, 4 through node 1.
  ties: await runProgram(example('ties.txt'), 1),
  // Nodes 4, 5 and 6 are never reached: 3, then 2, then no node can join (step 5).
  disconnected: await runProgram(example('disconnected.txt'), 1),
};

after(() => useLanguage('en'));

describe('a guess of the node that joins next', () => {
  const cases = [
    ['the pick', 'example', 0, 3, 'right', 3, 'Right: node 3 joins, at cost 1 through node 1.'],
    [
      'a costlier link',
      'example',
      0,
      2,
      'costlier',
      3,
      'Node 2’s cheapest link into the tree costs 3 (through node 1), more than node 3’s 1, so node 3 joins, ' +
        'at cost 1 through node 1.',
    ],
    [
      'a costlier link, after a join re-pointed it',
      'example',
      2,
      4,
      'costlier',
      2,
      'Node 4’s cheapest link into the tree costs 4 (through node 3), more than node 2’s 1, so node 2 joins, ' +
        'at cost 1 through node 3.',
    ],
    [
      'no link yet',
      'example',
      0,
      4,
      'no-link',
      3,
      'Node 4 has no link into the tree yet, so it cannot join now; node 3 joins, at cost 1 through node 1.',
    ],
    [
      'the start node, already in the tree',
      'example',
      0,
      1,
      'in-tree',
      3,
      'Node 1 is already in the tree; node 3 joins, at cost 1 through node 1.',
    ],
    [
      'a node that joined, already in the tree',
      'example',
      4,
      3,
      'in-tree',
      4,
      'Node 3 is already in the tree; node 4 joins, at cost 2 through node 2.',
    ],
    [
      'no node can join, while one can',
      'example',
      0,
      0,
      'costlier',
      3,
      'Not so: a link still leads out of the tree, and node 3 joins, at cost 1 through node 1.',
    ],
    [
      'a tie that the lower number wins',
      'ties',
      0,
      4,
      'tie',
      2,
      'Node 4 costs 1, as little as node 2, but the program passes over an equal cost: it takes a later node only ' +
        'when it is strictly cheaper, so the lower number stays, and node 2 joins, at cost 1 through node 1.',
    ],
    [
      'a tie at a later pass',
      'ties',
      2,
      4,
      'tie',
      3,
      'Node 4 costs 1, as little as node 3, but the program passes over an equal cost: it takes a later node only ' +
        'when it is strictly cheaper, so the lower number stays, and node 3 joins, at cost 1 through node 1.',
    ],
    [
      'no node can join, rightly',
      'disconnected',
      4,
      0,
      'right',
      0,
      'Right: no link leads out of the tree, so no node can join and the build ends.',
    ],
    [
      'an unreached node, where no node can join',
      'disconnected',
      4,
      5,
      'no-link',
      0,
      'Node 5 has no link into the tree yet, so it cannot join now; no node can join: no link leads out of the tree.',
    ],
  ];
  for (const [name, build, index, guess, verdict, pick, sentence] of cases) {
    test(`${name}: ${build} at step ${index}, node ${guess}`, () => {
      const { steps } = builds[build];
      assert.equal(asksAt(steps, index), true);
      const judged = judgeGuess(steps, index, guess);
      assert.equal(judged.verdict, verdict);
      assert.equal(judged.pick, pick);
      assert.equal(judged.say(), sentence);
    });
  }

  test('asked before each select step, and not at the last step or before a join', () => {
    const asked = (build) =>
      builds[build].steps.flatMap((step, index) => (asksAt(builds[build].steps, index) ? [index] : []));
    assert.deepEqual(asked('example'), [0, 2, 4]);
    assert.deepEqual(asked('disconnected'), [0, 2, 4]);
  });

  test('the sentence is in the language in use when it is said', () => {
    const judged = judgeGuess(builds.example.steps, 0, 3);
    useLanguage('ro');
    try {
      assert.equal(judged.say(), 'Corect: intră nodul 3, cu costul 1 prin nodul 1.');
    } finally {
      useLanguage('en');
    }
    assert.equal(judged.say(), 'Right: node 3 joins, at cost 1 through node 1.');
  });
});

describe('check my work', () => {
  const same = { verdict: 'same' };
  const sameOrder = 'The same join order as the program’s.';
  const sameTree = 'The same tree as the program’s.';
  const cases = [
    // Join orders, the start node left out.
    ['the join order', 'example', '3 2 4', same, sameOrder],
    ['blanks after it', 'example', '3 2 4 ', same, sameOrder],
    ['blanks before it', 'example', ' 3 2 4', same, sameOrder],
    ['tabs, a line end and commas', 'example', '\t3,2, 4\n', same, sameOrder],
    ['a sign', 'example', '+3 2 4', same, sameOrder],
    [
      'a costlier node at the first pass',
      'example',
      '2 3 4',
      { verdict: 'differs', pass: 1, reason: 'costlier', step: 0 },
      'Pass 1: node 2 is not the program’s pick: its cheapest link into the tree costs 3 (through node 1), and a ' +
        'link out of the tree costs 1.',
    ],
    [
      'the first difference only, at pass 2',
      'example',
      '3 4 2',
      { verdict: 'differs', pass: 2, reason: 'costlier', step: 2 },
      'Pass 2: node 4 is not the program’s pick: its cheapest link into the tree costs 4 (through node 3), and a ' +
        'link out of the tree costs 1.',
    ],
    [
      'a node with no link yet',
      'example',
      '4 3 2',
      { verdict: 'differs', pass: 1, reason: 'no-link', step: 0 },
      'Pass 1: node 4 is not the program’s pick: it has no link into the tree yet.',
    ],
    [
      'a node already in the tree',
      'example',
      '3 2 3',
      { verdict: 'differs', pass: 3, reason: 'in-tree', step: 4 },
      'Pass 3: node 3 is not the program’s pick: it is already in the tree.',
    ],
    [
      'a tie the lower number wins',
      'ties',
      '3 2 4',
      { verdict: 'differs', pass: 1, reason: 'tie', step: 0 },
      'Pass 1: node 3 is not the program’s pick: its link costs 1, as little as the cheapest, but a lower-numbered ' +
        'node costs the same, and the program takes a later node only when it is strictly cheaper.',
    ],
    [
      'too short',
      'example',
      '3 2',
      { verdict: 'differs', pass: 3, reason: 'missing', step: 4 },
      'Your order stops before pass 3, but the program goes on joining nodes.',
    ],
    ['an unreached graph, the nodes reached', 'disconnected', '3 2', same, sameOrder],
    [
      'an unreached graph, one node too many',
      'disconnected',
      '3 2 4',
      { verdict: 'differs', pass: 3, reason: 'extra', step: 5 },
      'At pass 3 no link leads out of the tree, so the program’s build ends there; your order goes on.',
    ],
    // n distinct numbers, none 0, the start node first: a join order with the start node.
    ['the join order with the start node', 'example', '1 3 2 4', same, sameOrder],
    [
      'a join order with the start node, a costlier node at the first pass',
      'example',
      '1 2 3 4',
      { verdict: 'differs', pass: 1, reason: 'costlier', step: 0 },
      'Pass 1: node 2 is not the program’s pick: its cheapest link into the tree costs 3 (through node 1), and a ' +
        'link out of the tree costs 1.',
    ],
    [
      'a join order with the start node, past the nodes reached',
      'disconnected',
      '1 3 2 4 5 6',
      { verdict: 'differs', pass: 3, reason: 'extra', step: 5 },
      'At pass 3 no link leads out of the tree, so the program’s build ends there; your order goes on.',
    ],
    [
      'a join order with the start node and a node past n',
      'example',
      '1 3 2 9',
      { verdict: 'unreadable', unreadable: 'range' },
      '9 is not a node: the nodes are 1 to 4.',
    ],
    // Fewer than n numbers stay a join order without the start node.
    [
      'the start node first, in a join order',
      'disconnected',
      '1 3 2',
      { verdict: 'differs', pass: 1, reason: 'in-tree', step: 0 },
      'Pass 1: node 1 is not the program’s pick: it is already in the tree.',
    ],
    // Parent lists, n numbers, 0 for the start node, as the program prints them.
    ['the parent list', 'example', '0 3 1 2', same, sameTree],
    ['the parent list with blanks round it', 'example', '  0 3 1 2  ', same, sameTree],
    ['unreached nodes left at 0', 'disconnected', '0 3 1 0 0 0', same, sameTree],
    ['the tie rule’s tree', 'ties', '0 1 1 1', same, sameTree],
    [
      'another minimum tree that ties allow',
      'ties',
      '0 1 2 3',
      { verdict: 'other-minimum', node: 3 },
      'Another tree of the same cost, 3: also a minimum spanning tree. Equal costs allow it; the program’s tie rule ' +
        'builds a different one. The first node, in the program’s join order, whose parent differs is node 3: your ' +
        'link is 3-2, cost 1; the program’s is 3-1, cost 1.',
    ],
    [
      'a costlier link, at the first node that differs in join order',
      'example',
      '0 1 1 2',
      { verdict: 'differs', node: 2 },
      'Node 2: your link is 2-1, cost 3; the program’s is 2-3, cost 1.',
    ],
    [
      'a link the graph lacks',
      'example',
      '0 3 1 1',
      { verdict: 'differs', node: 4 },
      'Node 4: the graph has no link 4-1; the program’s is 4-2, cost 2.',
    ],
    [
      'a cycle',
      'example',
      '0 3 2 2',
      { verdict: 'differs', node: 3 },
      'Your links do not form a tree from node 1: from every node reached, the parents must lead to node 1. The ' +
        'first node whose parent differs is node 3; the program’s is 3-1, cost 1.',
    ],
    [
      'the start node given a parent through a link it has',
      'example',
      '2 3 1 2',
      { verdict: 'differs', node: 1 },
      'Your links do not form a tree from node 1: from every node reached, the parents must lead to node 1. The ' +
        'first node whose parent differs is node 1; the program gives node 1 no parent (0).',
    ],
    [
      'the start node given a parent',
      'example',
      '1 3 1 2',
      { verdict: 'differs', node: 1 },
      'Node 1: the graph has no link 1-1; the program gives node 1 no parent (0).',
    ],
    // n numbers that hold a 0, repeat one or do not begin with the start node: a parent list.
    [
      'the start node first, with a 0',
      'example',
      '1 3 2 0',
      { verdict: 'differs', node: 1 },
      'Node 1: the graph has no link 1-1; the program gives node 1 no parent (0).',
    ],
    [
      'the start node first, a number twice',
      'example',
      '1 3 3 2',
      { verdict: 'differs', node: 1 },
      'Node 1: the graph has no link 1-1; the program gives node 1 no parent (0).',
    ],
    [
      'another node first',
      'example',
      '3 1 2 4',
      { verdict: 'differs', node: 1 },
      'Your links do not form a tree from node 1: from every node reached, the parents must lead to node 1. The ' +
        'first node whose parent differs is node 1; the program gives node 1 no parent (0).',
    ],
    [
      'an unreached node given a parent',
      'disconnected',
      '0 3 1 5 0 0',
      { verdict: 'differs', node: 4 },
      'Your links do not form a tree from node 1: from every node reached, the parents must lead to node 1. The ' +
        'first node whose parent differs is node 4; the program gives node 4 no parent (0).',
    ],
    // What cannot be read.
    [
      'nothing',
      'example',
      '',
      { verdict: 'unreadable', unreadable: 'empty' },
      'Type a join order (the start node first or left out) or a parent list (4 numbers).',
    ],
    [
      'blanks only',
      'example',
      ' \t ',
      { verdict: 'unreadable', unreadable: 'empty' },
      'Type a join order (the start node first or left out) or a parent list (4 numbers).',
    ],
    ...['3 ab 4', '3.5 2', '3;2;4', '0x3 2 4'].map((text) => [
      `not numbers (${text})`,
      'example',
      text,
      { verdict: 'unreadable', unreadable: 'not-number' },
      'Only nodes, as numbers or letters, separated by blanks, can be checked.',
    ]),
    [
      'more numbers than nodes',
      'example',
      '0 3 1 2 4',
      { verdict: 'unreadable', unreadable: 'count' },
      '5 numbers: a parent list has 4, one for each node, and a join order at most 4, the start node first.',
    ],
    [
      'a join order with a node past n',
      'example',
      '3 5',
      { verdict: 'unreadable', unreadable: 'range' },
      '5 is not a node: the nodes are 1 to 4.',
    ],
    [
      'a join order with 0',
      'example',
      '3 0',
      { verdict: 'unreadable', unreadable: 'range' },
      '0 is not a node: the nodes are 1 to 4.',
    ],
    [
      'a parent list with a negative number',
      'example',
      '-1 3 1 2',
      { verdict: 'unreadable', unreadable: 'range' },
      '-1 is neither 0 nor a node: the nodes are 1 to 4.',
    ],
  ];
  for (const [name, build, text, expected, sentence] of cases) {
    test(`${name}: ${JSON.stringify(text)} for ${build} from node 1`, () => {
      const { steps, graph } = builds[build];
      const { say, ...checked } = checkWork(steps, graph, text);
      assert.deepEqual(checked, expected);
      assert.equal(say(), sentence);
    });
  }
});
