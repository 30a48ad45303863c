// How the program read a file (web/program/file_reading.js, the program's loader in one instance) and
// the warnings the page makes of its log (warningsOf in web/model/read_warnings.js), imported as they
// are: numbers written in another base, with their signs, and the reading against a run's.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { warningsOf } from '../web/model/read_warnings.js';
import { readFile } from '../web/program/file_reading.js';
import { useLanguage } from '../web/words/words.js';
import { example, runProgram } from './program_in_node.mjs';

const encoded = (text) => new TextEncoder().encode(text);
// The example with one cost written otherwise: 1-3's, on line 3 (record 2).
const withCost = (cost) => `4 5\n1 2 3\n1 3 ${cost}\n2 3 1\n3 4 4\n2 4 2\n`;

describe('a number written in another base', () => {
  const hexadecimal = 'a number that starts with 0x is hexadecimal.';
  const octal = 'a number that starts with 0 is octal.';
  const cases = [
    ['negative hexadecimal', '-0x1F', -31, `Record 2's cost -0x1F reads as -31: ${hexadecimal}`],
    ['signed hexadecimal, capital X', '+0X1f', 31, `Record 2's cost +0X1f reads as 31: ${hexadecimal}`],
    ['hexadecimal', '0x1F', 31, `Record 2's cost 0x1F reads as 31: ${hexadecimal}`],
    ['negative octal', '-010', -8, `Record 2's cost -010 reads as -8: ${octal}`],
    ['octal', '017', 15, `Record 2's cost 017 reads as 15: ${octal}`],
    ['negative decimal', '-31', -31, null],
    ['zero', '0', 0, null],
  ];
  for (const [name, cost, value, warning] of cases) {
    test(`${name}: ${cost}`, async () => {
      const { accepted, matrix, log } = await readFile(encoded(withCost(cost)));
      assert.equal(accepted, true);
      assert.equal(matrix[1][3], value);
      assert.equal(matrix[3][1], value);
      const warnings = warningsOf(log).map(({ kind, line, record, text }) => [kind, line, record, text]);
      assert.deepEqual(warnings, warning ? [['not-decimal', 3, 2, warning]] : []);
    });
  }

  test('the node count in octal', async () => {
    const { log } = await readFile(encoded('04 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n'));
    assert.deepEqual(
      warningsOf(log).map((warning) => warning.text),
      ['The node count 04 reads as 4: a number that starts with 0 is octal.'],
    );
  });
});

describe('a number inside a long word', () => {
  const hexadecimal = 'a number that starts with 0x is hexadecimal.';
  const octal = 'a number that starts with 0 is octal.';
  // [name, file, the record whose cost is looked at, its text, its value, the warning of its base]
  const cases = [
    [
      'hexadecimal after two numbers',
      '3 1\n1+2+0x7fffffff\n',
      1,
      '+0x7fffffff',
      2147483647,
      `Record 1's cost +0x7fffffff reads as 2147483647: ${hexadecimal}`,
    ],
    [
      'octal after eight numbers',
      '3 3\n1+2+3+1+3+1+2+3+010\n',
      3,
      '+010',
      8,
      `Record 3's cost +010 reads as 8: ${octal}`,
    ],
    // Only zeros are left out of a text longer than the log keeps whole.
    [
      'more leading zeros than are kept',
      `3 1\n1+2+0x${'0'.repeat(40)}1F\n`,
      1,
      '+0x000000000...00000000001F',
      31,
      `Record 1's cost +0x000000000...00000000001F reads as 31: ${hexadecimal}`,
    ],
  ];
  for (const [name, file, record, text, value, warning] of cases) {
    test(name, async () => {
      const { log } = await readFile(encoded(file));
      const cost = log.records[record - 1].numbers[2];
      assert.deepEqual([cost.text, cost.value], [text, value]);
      const bases = warningsOf(log).filter(({ kind }) => kind === 'not-decimal');
      assert.deepEqual(
        bases.map(({ line, record: at, text: said }) => [line, at, said]),
        [[2, record, warning]],
      );
    });
  }

  test('a rejection far into a word: where reading stopped', async () => {
    const { log } = await readFile(encoded('3 3\n1+2+3+1+3+1+2+3+x\n'));
    assert.deepEqual([log.stop, log.stopRecord, log.stopField, log.stopText], ['rejected', 3, 2, '+x']);
  });
});

describe('a record that the program takes otherwise than its text says', () => {
  const noLink = (record, pair) =>
    `Record ${record} gives ${pair} the cost 2147483647, which the program takes to mean no link: ` +
    'the pair is stored as having no link at all.';
  const cases = [
    ['a cost of 2147483647', withCost(2147483647), [['no-link', 3, 2, noLink(2, '1-3')]]],
    [
      'the same value in hexadecimal, replacing a real cost',
      '2 2\n1 2 4\n2 1 0x7fffffff\n',
      [
        [
          'replaced',
          2,
          1,
          'Record 1 (1-2, cost 4) is replaced by record 2 on line 3: a later record for the same pair replaces the cost.',
        ],
        ['no-link', 3, 2, noLink(2, '2-1')],
        [
          'not-decimal',
          3,
          2,
          "Record 2's cost 0x7fffffff reads as 2147483647: a number that starts with 0x is hexadecimal.",
        ],
      ],
    ],
    // Replaced, the value is lost anyway; on the diagonal, it is never read.
    [
      'a cost of 2147483647 replaced by a real one',
      '2 2\n1 2 2147483647\n2 1 4\n',
      [
        [
          'replaced',
          2,
          1,
          'Record 1 (1-2, cost 2147483647) is replaced by record 2 on line 3: a later record for the same pair replaces the cost.',
        ],
      ],
    ],
    ['one less, an ordinary cost', withCost(2147483646), []],
    [
      'a record of a graph with no nodes',
      '0 1\n1 2 5\n',
      [
        [
          'outside',
          2,
          1,
          'Record 1 names nodes 1 and 2, but the graph has no nodes (n is 0): its cost is stored in the table, but ' +
            'the build never reads it.',
        ],
      ],
    ],
  ];
  for (const [name, text, warnings] of cases) {
    test(name, async () => {
      const { log } = await readFile(encoded(text));
      assert.deepEqual(
        warningsOf(log).map(({ kind, line, record, text: said }) => [kind, line, record, said]),
        warnings,
      );
    });
  }

  test('in Romanian too', async () => {
    useLanguage('ro');
    try {
      const said = async (text) => warningsOf((await readFile(encoded(text))).log).map((warning) => warning.text);
      assert.deepEqual(await said(withCost(2147483647)), [
        'Înregistrarea 2 dă perechii 1-3 costul 2147483647, pe care programul îl ia drept lipsa muchiei: ' +
          'perechea este memorată ca neavând nicio muchie.',
      ]);
      assert.deepEqual(await said('0 1\n1 2 5\n'), [
        'Înregistrarea 1 numește nodurile 1 și 2, dar graful nu are noduri (n este 0): costul ei este memorat în ' +
          'tabel, dar construcția nu îl citește niciodată.',
      ]);
    } finally {
      useLanguage('en');
    }
  });
});

describe('the reading beside a run', () => {
  for (const name of ['arbminim.txt', 'negative-costs.txt', 'disconnected.txt', 'nineteen-nodes.txt']) {
    test(`${name}: the graph read is the graph the run builds on`, async () => {
      const bytes = example(name);
      const [read, run] = [await readFile(bytes), await runProgram(bytes, 1)];
      assert.equal(read.accepted, true);
      assert.equal(read.graph.nodeCount, run.graph.nodeCount);
      assert.deepEqual(read.graph.links, run.graph.links);
    });
  }

  test('a file read after another leaves nothing of it; no file is no graph', async () => {
    await readFile(example('nineteen-nodes.txt'));
    assert.equal((await readFile(example('arbminim.txt'))).graph.nodeCount, 4);
    const none = await readFile(null);
    assert.equal(none.accepted, false);
    assert.equal(none.graph.nodeCount, 0);
    assert.equal(none.log.stop, 'no-file');
    assert.deepEqual(warningsOf(none.log), []);
  });
});
