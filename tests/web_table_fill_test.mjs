// Prim's table filled in by a student (web/model/table_fill.js), imported as it is: the
// cells asked at each join and each typed cell judged against the tables of the
// program's own build (tests/program_in_node.mjs), from node 1.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { askedCells, judgeTable, programValue, tableAskedAt } from '../web/model/table_fill.js';
import { useLanguage } from '../web/words/words.js';
import { runProgram } from './program_in_node.mjs';

// Steps from node 1: 0 seed, then for each pass a select and a join; the table of a join
// is asked at the select step before it (1, 3, 5).
const builds = {
  // 3 through 1, 2 through 3, 4 through 2. At the join of 3, node 2 is re-pointed from 1
  // (cost 3) to 3 (cost 1) and node 4 gets its first link, 3 (cost 4); at the join of 2,
  // node 4 is re-pointed to 2 (cost 2), and the path 1-3-2-4 is 4 long.
  example: await runProgram('4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n', 1),
  // Every link costs 5: 2 joins, and node 3 keeps node 1 on an equal cost.
  equal: await runProgram('3 3\n1 2 5\n1 3 5\n2 3 5\n', 1),
  // 2 joins, and node 3 keeps node 1 (2) over the costlier 2-3 (5), node 4 keeps node 1,
  // 2 having no link to it; then 3 and 4 join through 1.
  kept: await runProgram('4 4\n1 2 1\n1 3 2\n2 3 5\n1 4 3\n', 1),
  // A chain 1-2-3-4: after the join of 2, node 3 links through 2 (3) at a path 5 long
  // from node 1, and node 4 has no link into the tree yet.
  chain: await runProgram('4 3\n1 2 2\n2 3 3\n3 4 4\n', 1),
};

after(() => useLanguage('en'));

const names = (cells) => cells.map(({ node, column }) => `${node}:${column}`);

describe('the tables and cells asked', () => {
  test('a table is asked before each join step, never before a select or at the last step', () => {
    for (const [build, indices] of [
      ['example', [1, 3, 5]],
      ['equal', [1, 3]],
    ]) {
      const { steps } = builds[build];
      assert.deepEqual(
        steps.flatMap((step, index) => (tableAskedAt(steps, index) ? [index] : [])),
        indices,
        build,
      );
    }
  });

  const row = (node) => ['in-tree', 'nearest', 'cost', 'parent'].map((column) => `${node}:${column}`);
  const cases = [
    // The joined node's row and the outside nodes' rows, in node order; the tree's others not.
    ['the example at the join of 3', 'example', 1, false, [...row(2), ...row(3), ...row(4)]],
    [
      'its cells that the join changes: 2 and 4 re-pointed, 3 in the tree',
      'example',
      1,
      true,
      ['2:nearest', '2:cost', ...row(3), '4:nearest', '4:cost'],
    ],
    ['the example at the join of 2', 'example', 3, false, [...row(2), ...row(4)]],
    ['the last join: its row alone', 'example', 5, false, row(4)],
    ['an equal cost: node 3 asked in full', 'equal', 1, false, [...row(2), ...row(3)]],
    ['an equal cost changes nothing of node 3', 'equal', 1, true, row(2)],
    ['a node with no link yet is asked in full', 'chain', 1, false, [...row(2), ...row(3), ...row(4)]],
    ['and nothing of it changes', 'chain', 1, true, [...row(2), '3:nearest', '3:cost']],
  ];
  for (const [name, build, index, onlyChanged, cells] of cases) {
    test(`${name} (step ${index}${onlyChanged ? ', only the changed cells' : ''})`, () => {
      assert.deepEqual(names(askedCells(builds[build].steps, index, onlyChanged)), cells);
    });
  }
});

test('the program’s values, as the table shows them', () => {
  const cases = [
    ['example', 1, 3, 'in-tree', true],
    ['example', 1, 3, 'nearest', '-'],
    ['example', 1, 3, 'cost', '-'],
    ['example', 1, 3, 'parent', '1'],
    ['example', 1, 2, 'in-tree', false],
    ['example', 1, 2, 'nearest', '3'],
    ['example', 1, 2, 'cost', '1'],
    ['example', 1, 2, 'parent', '0'],
    ['chain', 1, 4, 'nearest', '1'],
    ['chain', 1, 4, 'cost', 'no link yet'],
  ];
  for (const [build, index, node, column, value] of cases) {
    assert.equal(programValue(builds[build].steps, index, node, column), value, `${build} ${index} ${node}:${column}`);
  }
});

// One typed cell judged: [name, build, step, node, column, typed, rule ('right' when it
// is right), the English sentence or undefined].
const CELLS = [
  // What is taken for a right value.
  ['a tree node’s In tree ticked', 'example', 1, 3, 'in-tree', true, 'right'],
  ['an outside node’s unticked', 'example', 1, 2, 'in-tree', false, 'right'],
  ['a tree node’s nearest: -', 'example', 1, 3, 'nearest', '-', 'right'],
  ['a tree node’s cost: -', 'example', 1, 3, 'cost', '-', 'right'],
  ['a tree node’s cost: ∞', 'example', 1, 3, 'cost', '∞', 'right'],
  ['blanks around a value', 'example', 1, 3, 'cost', ' ∞\t', 'right'],
  ['the joined node’s parent', 'example', 1, 3, 'parent', ' 1 ', 'right'],
  ['a re-pointed node’s nearest', 'example', 1, 2, 'nearest', '3', 'right'],
  ['its cost', 'example', 1, 2, 'cost', '1', 'right'],
  ['a cost with a sign', 'example', 1, 2, 'cost', '+1', 'right'],
  ['an outside node’s parent: 0', 'example', 1, 2, 'parent', '0', 'right'],
  ['an outside node’s parent: -', 'example', 1, 2, 'parent', '-', 'right'],
  ['a first link’s nearest', 'example', 1, 4, 'nearest', '3', 'right'],
  ['a kept node’s nearest on an equal cost', 'equal', 1, 3, 'nearest', '1', 'right'],
  ['a node with no link: the start node as nearest', 'chain', 1, 4, 'nearest', '1', 'right'],
  ['a node with no link: - as nearest', 'chain', 1, 4, 'nearest', '-', 'right'],
  ['a node with no link: - as cost', 'chain', 1, 4, 'cost', '-', 'right'],
  ['a node with no link: ∞ as cost', 'chain', 1, 4, 'cost', '∞', 'right'],
  // Re-pointed.
  [
    'the old nearest of a re-pointed node',
    'example',
    1,
    2,
    'nearest',
    '1',
    'repointed',
    'Node 2 is re-pointed to node 3, the node that joined: that link costs 1, strictly less than the 3 of its ' +
      'link to node 1.',
  ],
  ['its old cost, a link to the start node and no path through the tree', 'example', 1, 2, 'cost', '3', 'repointed'],
  [
    'a first link missed',
    'example',
    1,
    4,
    'nearest',
    '1',
    'repointed',
    'Node 4 now links through node 3, the node that joined, at cost 4: it had no link into the tree, and this is ' +
      'its first.',
  ],
  ['a first link’s cost left at none', 'example', 1, 4, 'cost', '∞', 'repointed'],
  [
    'a re-point at a later pass',
    'example',
    3,
    4,
    'nearest',
    '3',
    'repointed',
    'Node 4 is re-pointed to node 2, the node that joined: that link costs 2, strictly less than the 4 of its ' +
      'link to node 3.',
  ],
  // Kept.
  [
    'an equal cost taken for cheaper',
    'equal',
    1,
    3,
    'nearest',
    '2',
    'kept',
    'Node 3 keeps node 1, at cost 5: its link to node 2, the node that joined, costs 5 too, and on an equal cost ' +
      'the earlier tree node stays, as the program takes a new one only when it is strictly cheaper.',
  ],
  [
    'a costlier link taken',
    'kept',
    1,
    3,
    'nearest',
    '2',
    'kept',
    'Node 3 keeps node 1, at cost 2: its link to node 2, the node that joined, costs 5, more, and the program ' +
      'takes a new one only when it is strictly cheaper.',
  ],
  ['the costlier link’s cost', 'kept', 1, 3, 'cost', '5', 'kept'],
  [
    'a link the joined node lacks',
    'kept',
    1,
    4,
    'nearest',
    '2',
    'kept',
    'Node 4 keeps node 1, at cost 3: node 2, the node that joined, has no link to it.',
  ],
  // A path's length for the link's cost.
  [
    'a path of two links',
    'chain',
    1,
    3,
    'cost',
    '5',
    'link-cost',
    'Node 3: 5 is the length of a path from node 1 through the tree; the table holds the cost of the node’s one ' +
      'link into the tree, 3-2, which is 3.',
  ],
  ['a path of three links', 'chain', 3, 4, 'cost', '9', 'link-cost'],
  ['a path to a re-pointed node', 'example', 1, 2, 'cost', '2', 'link-cost'],
  ['a path to a kept node, through the costlier link', 'kept', 1, 3, 'cost', '6', 'link-cost'],
  [
    'a path as long as the old cost: the path comes first',
    'example',
    3,
    4,
    'cost',
    '4',
    'link-cost',
    'Node 4: 4 is the length of a path from node 1 through the tree; the table holds the cost of the node’s one ' +
      'link into the tree, 4-2, which is 2.',
  ],
  // The joined node's row.
  [
    'the joined node left outside',
    'example',
    1,
    3,
    'in-tree',
    false,
    'joined',
    'Node 3 is now in the tree: In tree is ticked, it has no nearest tree node and no cost (-), and its parent ' +
      'is node 1, the node it joined through.',
  ],
  ['its nearest left', 'example', 1, 3, 'nearest', '1', 'joined'],
  ['its cost left', 'example', 1, 3, 'cost', '1', 'joined'],
  ['its parent left at 0', 'example', 1, 3, 'parent', '0', 'joined'],
  ['its parent left at none', 'example', 1, 3, 'parent', '-', 'joined'],
  ['its parent given as another tree node', 'example', 3, 2, 'parent', '1', 'joined'],
  // No link yet.
  [
    'a nearest for a node with no link',
    'chain',
    1,
    4,
    'nearest',
    '2',
    'no-link',
    'Node 4 has no link into the tree yet: it has no cost (- or ∞), and its nearest tree node stays the start ' +
      'node, 1 (or -).',
  ],
  ['a cost for it', 'chain', 1, 4, 'cost', '4', 'no-link'],
  // What the step does not touch.
  [
    'an outside node ticked',
    'example',
    1,
    4,
    'in-tree',
    true,
    'unchanged',
    'The step does not touch node 4’s In tree box: node 4 is still outside the tree.',
  ],
  [
    'an outside node given the joined node as parent',
    'example',
    1,
    4,
    'parent',
    '3',
    'unchanged',
    'The step does not touch node 4’s parent: outside the tree it has no parent yet (0 or -).',
  ],
  ['a node with no link given a parent', 'chain', 1, 4, 'parent', '1', 'unchanged'],
  // What cannot be read, even where the joined node's row would say otherwise.
  [
    'words for a cost',
    'example',
    1,
    2,
    'cost',
    'one',
    'unreadable',
    'Node 2’s cost: “one” cannot be read; a whole number is taken, or - or ∞ where there is none.',
  ],
  ['a decimal cost', 'example', 1, 2, 'cost', '1.5', 'unreadable'],
  [
    'a nearest past n',
    'example',
    1,
    2,
    'nearest',
    '5',
    'unreadable',
    'Node 2’s nearest tree node: “5” cannot be read; a node, 1 to 4, is taken, or - where there is none.',
  ],
  ['0 as a nearest', 'example', 1, 2, 'nearest', '0', 'unreadable'],
  ['∞ as a nearest', 'example', 1, 2, 'nearest', '∞', 'unreadable'],
  [
    'a parent below 0',
    'example',
    1,
    3,
    'parent',
    '-1',
    'unreadable',
    'Node 3’s parent: “-1” cannot be read; a node, 1 to 4, is taken, or 0 or - outside the tree.',
  ],
  [
    'nothing typed',
    'example',
    1,
    3,
    'cost',
    '  ',
    'unreadable',
    'Node 3’s cost: nothing is typed; a whole number is taken, or - or ∞ where there is none.',
  ],
];

describe('a typed cell', () => {
  for (const [name, build, index, node, column, typed, rule, sentence] of CELLS) {
    test(`${name}: ${JSON.stringify(typed)} for ${build}’s ${node}:${column} at step ${index}`, () => {
      const { steps, graph } = builds[build];
      const judged = judgeTable(steps, graph, index, new Map([[`${node}:${column}`, typed]]));
      const verdict = rule === 'right' ? { verdict: 'right' } : { verdict: 'wrong', rule };
      assert.deepEqual(judged.cells, [{ node, column, value: typed, ...verdict }]);
      assert.equal(judged.asked, 1);
      assert.equal(judged.right, rule === 'right' ? 1 : 0);
      if (rule === 'right') {
        assert.equal(judged.first, null);
        return;
      }
      const { say, ...first } = judged.first;
      assert.deepEqual(first, { node, column, rule, pass: steps[index + 1].pass });
      if (sentence) {
        assert.equal(say(), sentence);
      }
    });
  }
});

describe('a whole table', () => {
  test('the program’s own values, as the table shows them, are right in every table of every build', () => {
    for (const [build, { steps, graph }] of Object.entries(builds)) {
      for (let index = 0; index < steps.length; index++) {
        if (!tableAskedAt(steps, index)) {
          continue;
        }
        const answers = new Map(
          askedCells(steps, index, false).map(({ node, column }) => {
            const value = programValue(steps, index, node, column);
            return [`${node}:${column}`, value === 'no link yet' ? '-' : value];
          }),
        );
        const judged = judgeTable(steps, graph, index, answers);
        assert.deepEqual(
          judged.cells.filter((cell) => cell.verdict !== 'right'),
          [],
          `${build} at step ${index}`,
        );
        assert.deepEqual([judged.right, judged.asked, judged.first], [answers.size, answers.size, null]);
        assert.equal(judged.pass, steps[index + 1].pass);
      }
    }
  });

  // The example at the join of 3, typed in another order than the program's.
  const typed = [
    ['4:cost', '5'],
    ['3:parent', '0'],
    ['3:nearest', '1'],
    ['2:in-tree', false],
    ['2:parent', '3'],
  ];
  test('cells in the program’s order, the first wrong one first by node, then by column', () => {
    const { steps, graph } = builds.example;
    const judged = judgeTable(steps, graph, 1, new Map(typed));
    assert.deepEqual(judged.cells, [
      { node: 2, column: 'in-tree', value: false, verdict: 'right' },
      { node: 2, column: 'parent', value: '3', verdict: 'wrong', rule: 'unchanged' },
      { node: 3, column: 'nearest', value: '1', verdict: 'wrong', rule: 'joined' },
      { node: 3, column: 'parent', value: '0', verdict: 'wrong', rule: 'joined' },
      { node: 4, column: 'cost', value: '5', verdict: 'wrong', rule: 'link-cost' },
    ]);
    assert.deepEqual([judged.pass, judged.right, judged.asked], [1, 1, 5]);
    assert.deepEqual([judged.first.node, judged.first.column, judged.first.rule], [2, 'parent', 'unchanged']);
    const later = judgeTable(steps, graph, 1, new Map(typed.filter(([key]) => key !== '2:parent')));
    assert.deepEqual([later.first.node, later.first.column, later.first.rule], [3, 'nearest', 'joined']);
  });

  test('the first wrong cell’s sentence is in the language in use when it is said', () => {
    const { steps, graph } = builds.equal;
    const { first } = judgeTable(steps, graph, 1, new Map([['3:nearest', '2']]));
    useLanguage('ro');
    try {
      assert.equal(
        first.say(),
        'Nodul 3 păstrează nodul 1, cu costul 5: muchia lui spre nodul 2, cel care a intrat, costă tot 5, iar la ' +
          'cost egal rămâne nodul mai vechi din arbore, fiindcă programul ia unul nou doar când este strict mai ieftin.',
      );
    } finally {
      useLanguage('en');
    }
    assert.match(first.say(), /^Node 3 keeps node 1, at cost 5/);
  });
});
