// How the program read a file (web/reading.js, the program's loader in one instance) and
// the warnings the page makes of its log (warningsOf in web/read_log.js), imported as they
// are: numbers written in another base, with their signs, and the reading against a run's.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { warningsOf } from '../web/read_log.js';
import { readFile } from '../web/reading.js';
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
