// The share link's fragment (web/model/share_link.js), imported as it is: what a link carries
// comes back as it went, and a link cut short, changed or not this page's is told apart.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { LINK_LIMIT, readFragment, shareFragment } from '../web/model/share_link.js';
import { example } from './program_in_node.mjs';

const EXAMPLE = example('arbminim.txt');
// Every byte value, so that base64's + and / (and a lone 0xFF, CR LF) are carried.
const EVERY_BYTE = Uint8Array.from({ length: 256 }, (_, i) => i);

describe('a link read back', () => {
  const cases = [
    ['the example at a step', { bytes: EXAMPLE, start: 1, step: 4, hide: false, predict: false }],
    ['the answer hidden and each join asked', { bytes: EXAMPLE, start: 3, step: 0, hide: true, predict: true }],
    ['no start node', { bytes: EXAMPLE, step: 0, hide: false, predict: true }],
    ['an exercise', { bytes: EXAMPLE, start: 1, step: 0, hide: false, predict: true, seed: 4294967295 }],
    ['an exercise of seed 0', { bytes: EXAMPLE, start: 1, step: 0, hide: false, predict: true, seed: 0 }],
    ['every byte value', { bytes: EVERY_BYTE, start: 2, step: 1, hide: true, predict: false }],
    ['the table asked for', { bytes: EXAMPLE, start: 1, step: 0, hide: false, predict: true, fill: true }],
    ['an empty file', { bytes: new Uint8Array(0), start: 1, step: 0, hide: false, predict: false }],
    ['as many bytes as a link carries', { bytes: new Uint8Array(LINK_LIMIT).fill(0x37), step: 0 }],
    ['the nodes named by letters', { bytes: EXAMPLE, start: 1, step: 2, hide: true, predict: false, naming: 'letters' }],
  ];
  for (const [name, shared] of cases) {
    test(name, () => {
      const fragment = shareFragment(shared);
      // Nothing that an address would change or that ends a fragment's field.
      assert.match(fragment, /^[A-Za-z0-9=&_-]*$/);
      const { bytes, ...read } = readFragment(`#${fragment}`);
      assert.deepEqual(bytes, shared.bytes);
      assert.deepEqual(read, {
        start: shared.start ?? null,
        step: shared.step,
        hide: Boolean(shared.hide),
        predict: Boolean(shared.predict),
        fill: Boolean(shared.fill),
        seed: shared.seed ?? null,
        naming: shared.naming ?? 'numbers',
      });
    });
  }

  test('the fields, in their order, the bytes last with their count before them', () => {
    const bytes = new TextEncoder().encode('2 1\n1 2 5\n');
    assert.equal(
      shareFragment({ bytes, start: 2, step: 3, hide: true, predict: false, seed: 7 }),
      `arbminim=1&s=2&t=3&h=1&p=0&f=0&x=7&n=10&g=${Buffer.from(bytes).toString('base64url')}`,
    );
  });

  test('a link that carries only an exercise’s seed', () => {
    assert.deepEqual(readFragment('#arbminim=1&x=42'), {
      start: null,
      step: null,
      hide: false,
      predict: false,
      fill: false,
      seed: 42,
      naming: 'numbers',
      bytes: null,
    });
  });

  test('a link made before the table could be asked for opens with it unticked', () => {
    const bytes = new TextEncoder().encode('2 1\n1 2 5\n');
    const read = readFragment(`#arbminim=1&s=2&t=1&h=0&p=1&n=10&g=${Buffer.from(bytes).toString('base64url')}`);
    assert.deepEqual([read.predict, read.fill, read.step], [true, false, 1]);
  });

  test('no fragment', () => {
    assert.equal(readFragment(''), null);
    assert.equal(readFragment('#'), null);
  });
});

describe('a link that cannot be read', () => {
  const good = shareFragment({ bytes: EXAMPLE, start: 1, step: 4, hide: true, predict: true });
  const g = good.replace(/.*&g=/, '');
  const cases = [
    ['cut short in the bytes', good.slice(0, -4), 'damaged'],
    ['cut short before the bytes', good.replace(/&g=.*/, ''), 'damaged'],
    ['a byte count that is not the bytes’', good.replace(/&n=\d+/, `&n=${EXAMPLE.length + 1}`), 'damaged'],
    ['bytes that are not base64', good.replace(/&g=.*/, '&g=!!!!'), 'damaged'],
    ['more bytes than a link carries', shareFragment({ bytes: new Uint8Array(LINK_LIMIT + 1), step: 0 }), 'damaged'],
    ['another version', good.replace('arbminim=1', 'arbminim=2'), 'damaged'],
    ['a flag other than 0 or 1', good.replace('h=1', 'h=yes'), 'damaged'],
    ['a naming other than 0 or 1', good.replace('h=1', 'h=1&l=2'), 'damaged'],
    ['a table flag other than 0 or 1', good.replace('f=0', 'f=2'), 'damaged'],
    ['a start node that is not a number', good.replace('s=1', 's=one'), 'damaged'],
    ['a negative step', good.replace('t=4', 't=-1'), 'damaged'],
    ['a seed past ten digits', `arbminim=1&x=12345678901`, 'damaged'],
    ['neither bytes nor a seed', 'arbminim=1&s=1&t=0', 'damaged'],
    ['bytes with no count', `arbminim=1&s=1&g=${g}`, 'damaged'],
    ['a heading’s anchor', 'steps', 'foreign'],
    ['another page’s fields', `s=1&t=4&n=${EXAMPLE.length}&g=${g}`, 'foreign'],
  ];
  for (const [name, fragment, problem] of cases) {
    test(`${name}: ${problem}`, () => {
      assert.deepEqual(readFragment(`#${fragment}`), { problem });
    });
  }
});
