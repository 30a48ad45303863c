// The record log's exports, as the page reads them: the web build's program in
// headless Chromium, a fresh instance for each file, the file written where the
// program reads it and read with arbminim_read_graph, no run started.
import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';

import { assertCleanAndClose, closeLeftPages, openPage, siteUrl, startBrowser, stopBrowser } from './web_browser.mjs';

before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

// The whole log of text, read through the exports.
async function logOf(text) {
  const page = await openPage();
  await page.addScriptTag({ url: siteUrl + 'arbminim.js' });
  const log = await page.evaluate(async (file) => {
    const program = await createArbminim({ stdout() {}, stderr() {} });
    program.FS.writeFile('arbminim.txt', file);
    const string = (name, ...args) => program.ccall(name, 'string', args.map(() => 'number'), args);
    const accepted = Boolean(program._arbminim_read_graph());
    const rows = [];
    for (let k = 0; k <= program._arbminim_log_records(); k++) {
      const numbers = [];
      for (let f = 0; f < (k === 0 ? 2 : 3); f++) {
        numbers.push([program._arbminim_log_value(k, f), string('arbminim_log_text', k, f),
          program._arbminim_log_ended_by(k, f), Boolean(program._arbminim_log_split(k, f)),
          Boolean(program._arbminim_log_not_decimal(k, f))]);
      }
      rows.push({ line: program._arbminim_log_line(k), numbers, effect: string('arbminim_log_effect', k),
        replacedBy: program._arbminim_log_replaced_by(k) });
    }
    return {
      accepted, nodes: program._arbminim_node_count(), rows,
      stop: [string('arbminim_log_stop'), program._arbminim_log_stop_line(), program._arbminim_log_stop_record(),
        program._arbminim_log_stop_field(), string('arbminim_log_stop_text')],
      message: string('arbminim_log_message'),
      // Past the last record read whole, the log holds nothing.
      beyond: [program._arbminim_log_line(rows.length), string('arbminim_log_effect', rows.length),
        program._arbminim_log_value(rows.length, 0)],
    };
  }, text);
  await assertCleanAndClose(page);
  return log;
}

// A number as the log gives it: value, text, the byte that ended it, split, not decimal.
const n = (value, text = '', endedBy = '', split = false, notDecimal = false) =>
  [value, text, endedBy === '' ? 0 : endedBy.charCodeAt(0), split, notDecimal];
const EMPTY_ROW_LINE = 0;

test('an accepted file: each record, what it did, and the text passed over after the m-th', async () => {
  const log = await logOf('4 5\r\n1 2 010\r\n2 2 0x1F\r\n+3 5 1\r\n2 1 4\r\n3 4 09\r\n1 2 3\r\n');
  assert.equal(log.accepted, true);
  assert.equal(log.nodes, 4);
  assert.deepEqual(log.rows, [
    { line: 1, numbers: [n(4), n(5)], effect: '', replacedBy: 0 },
    { line: 2, numbers: [n(1), n(2), n(8, '010', '', false, true)], effect: 'replaced', replacedBy: 4 },
    { line: 3, numbers: [n(2), n(2), n(31, '0x1F', '', false, true)], effect: 'self', replacedBy: 0 },
    { line: 4, numbers: [n(3, '+3'), n(5), n(1)], effect: 'outside', replacedBy: 0 },
    { line: 5, numbers: [n(2), n(1), n(4)], effect: 'stored', replacedBy: 0 },
    { line: 6, numbers: [n(3), n(4), n(0, '', '9', true)], effect: 'stored', replacedBy: 0 },
  ]);
  assert.deepEqual(log.stop, ['accepted', 6, 6, 0, '9']);
  assert.equal(log.message, '');
  assert.deepEqual(log.beyond, [EMPTY_ROW_LINE, '', 0]);
});

test('a rejected file: where reading stopped, and how the number before it ended', async () => {
  const log = await logOf('4 7\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n1 4 5.5\n3 1 2\n');
  assert.equal(log.accepted, false);
  assert.equal(log.nodes, 0, 'a rejected file leaves the tables empty, as the program does');
  assert.equal(log.rows.length, 7);
  assert.deepEqual(log.rows[6], { line: 7, numbers: [n(1), n(4), n(5, '', '.', true)], effect: 'stored',
    replacedBy: 0 });
  assert.deepEqual(log.stop, ['rejected', 7, 7, 0, '.5']);
  assert.equal(log.message, 'graf respins: muchia 7 contine un text care nu este numar (linia 7: "5.5")\n');
});

test('no file', async () => {
  const page = await openPage();
  await page.addScriptTag({ url: siteUrl + 'arbminim.js' });
  const stop = await page.evaluate(async () => {
    const program = await createArbminim({ stdout() {}, stderr() {} });
    return [Boolean(program._arbminim_read_graph()), program.ccall('arbminim_log_stop', 'string', [], []),
      program._arbminim_log_records()];
  });
  await assertCleanAndClose(page);
  assert.deepEqual(stop, [false, 'no-file', 0]);
});
