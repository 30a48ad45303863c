// How the program read arbminim.txt, as the page shows it in headless Chromium: for
// each file, loaded as a user loads one, the table of records, the warnings, the
// program's message and the marked lines of the box; a click that puts the cursor on
// a line; cost_matrix and its row marked at each join; and the box followed as it is
// edited, with the run's steps set aside until Run.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  PATIENCE_MS, assertCleanAndClose, closeLeftPages, openPage, screen, screenTextMatching, startBrowser, stopBrowser,
  typeLine, waitForPrompt, waitForScreenLine, waitUntil,
} from './web_browser.mjs';

let folder;
before(async () => {
  await startBrowser();
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-read-log-'));
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  rmSync(folder, { recursive: true, force: true });
});

// What the page shows of the reading: each row of the records' table with its data and
// its cells as text, each warning, the summary, the box's marked lines in the gutter and
// under the text, and the message in place of the drawing.
function shownReading(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#read-records tr[data-record]')].map((row) => {
      const { record, line, x, y, cost, effect, replacedBy } = row.dataset;
      const shown = [record, line, x, y, cost, effect];
      return replacedBy === undefined ? [...shown, [...row.cells].map((cell) => cell.textContent).join(' | ')]
        : [...shown, replacedBy, [...row.cells].map((cell) => cell.textContent).join(' | ')];
    });
    const lineHeight = parseFloat(getComputedStyle(document.getElementById('arbminim-txt')).lineHeight);
    return {
      rows,
      warnings: [...document.querySelectorAll('#read-warnings li[data-warning]')].map((item) =>
        [item.dataset.warning, Number(item.dataset.line), item.textContent.replace(/^\d+ /, '')]),
      summary: document.getElementById('read-summary').textContent,
      marks: [...document.querySelectorAll('#txt-gutter [data-mark]')].map((line) =>
        [Number(line.dataset.line), line.dataset.mark]),
      shades: [...document.querySelectorAll('.txt-shades [data-mark]')].map((shade) =>
        [Math.round(parseFloat(shade.style.top) / lineHeight) + 1, shade.dataset.mark]),
      instead: document.getElementById('read-rejection').checkVisibility()
        ? document.getElementById('read-rejection').textContent : null,
      drawn: document.getElementById('picture').checkVisibility(),
    };
  });
}

// Waits for the page to show want, a part of shownReading's object; then asserts it.
async function assertShows(page, want, what) {
  const pick = (shown) => Object.fromEntries(Object.keys(want).map((key) => [key, shown[key]]));
  let shown;
  for (const end = Date.now() + PATIENCE_MS; Date.now() < end;) {
    shown = pick(await shownReading(page));
    try {
      assert.deepEqual(shown, want);
      return;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  assert.deepEqual(shown, want, what);
}

// Loads bytes as a file, as a user does, and waits for the program's prompt. The box is
// emptied first, so that once it shows the file, the file's run has started.
async function loadFile(page, name, bytes) {
  const file = path.join(folder, name);
  writeFileSync(file, bytes);
  await page.$eval('#arbminim-txt', (area) => {
    area.value = '';
  });
  await (await page.$('#file')).uploadFile(file);
  await waitUntil(page, 'the file is not in the box', (text) => document.getElementById('arbminim-txt').value === text,
    bytes.replace(/\r\n?/g, '\n'));
  await waitForPrompt(page);
}

const stored = (record, line, x, y, cost, cells = `${x} | ${y} | ${cost} | stored`) =>
  [String(record), String(line), String(x), String(y), String(cost), 'stored', `${record} | ${line} | ${cells}`];
const EXAMPLE_ROWS = [stored(1, 2, 1, 2, 3), stored(2, 3, 1, 3, 1), stored(3, 4, 2, 3, 1), stored(4, 5, 3, 4, 4),
  stored(5, 6, 2, 4, 2)];
// A rejected file's rows: the program builds nothing from the records it read.
const dropped = (rows) => rows.map((row) => [...row.slice(0, -1), row.at(-1).replace(/[^|]*$/, ' dropped, with the file')]);
const ACCEPTED = 'Line 1: n = 4 nodes, m = 5 records.';
const OUTSIDE = (record, node) => `Record ${record} names node ${node}, outside 1 to 4: its cost is stored in the table, ` +
  'but the build never reads it, and the tree never reaches that node.';
const endedBy = (text, end) => text.replaceAll('\n', end);

// Each file, and what the page must show of its reading. Records from 1; a row is its
// data (record, line, x, y, cost, effect, and replaced-by when it was replaced) and its
// cells; a warning is its kind, its line and its words.
const FILES = [
  { name: 'the example', text: '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n',
    rows: EXAMPLE_ROWS, warnings: [], summary: ACCEPTED, marks: [] },
  { name: 'two records on a line, one across two lines', text: '4 5\n1 2 3 1 3 1\n2 3\n1\n3 4 4 2 4 2\n',
    rows: [stored(1, 2, 1, 2, 3), stored(2, 2, 1, 3, 1), stored(3, 3, 2, 3, 1), stored(4, 5, 3, 4, 4),
      stored(5, 5, 2, 4, 2)],
    warnings: [], summary: ACCEPTED, marks: [] },
  { name: 'm too small, with a tree link after it',
    text: '7 10\n1 2 4\n1 3 6\n2 3 5\n2 4 7\n3 5 8\n4 5 3\n4 6 9\n5 6 6\n5 7 12\n6 7 10\n3 7 2\n',
    rows: [stored(1, 2, 1, 2, 4), stored(2, 3, 1, 3, 6), stored(3, 4, 2, 3, 5), stored(4, 5, 2, 4, 7),
      stored(5, 6, 3, 5, 8), stored(6, 7, 4, 5, 3), stored(7, 8, 4, 6, 9), stored(8, 9, 5, 6, 6),
      stored(9, 10, 5, 7, 12), stored(10, 11, 6, 7, 10)],
    warnings: [['passed-over', 12, 'm is 10, and an 11th record follows on line 12: it is not read (“3 7 2”).']],
    summary: 'Line 1: n = 7 nodes, m = 10 records.', marks: [[12, 'passed-over']] },
  { name: 'a node above n', text: '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 8 2\n',
    rows: [...EXAMPLE_ROWS.slice(0, 4), ['5', '6', '2', '8', '2', 'outside', '5 | 6 | 2 | 8 | 2 | never reached']],
    warnings: [['outside', 6, OUTSIDE(5, 8)]], summary: ACCEPTED, marks: [[6, 'warning']] },
  { name: 'node 0', text: '4 5\n1 2 3\n0 3 1\n2 3 1\n3 4 4\n2 4 2\n',
    rows: [EXAMPLE_ROWS[0], ['2', '3', '0', '3', '1', 'outside', '2 | 3 | 0 | 3 | 1 | never reached'],
      ...EXAMPLE_ROWS.slice(2)],
    warnings: [['outside', 3, OUTSIDE(2, 0)]], summary: ACCEPTED, marks: [[3, 'warning']] },
  { name: 'a repeated pair', text: '4 6\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n2 1 7\n',
    rows: [['1', '2', '1', '2', '3', 'replaced', '6', '1 | 2 | 1 | 2 | 3 | replaced by record 6'],
      ...EXAMPLE_ROWS.slice(1), stored(6, 7, 2, 1, 7)],
    warnings: [['replaced', 2, 'Record 1 (1-2, cost 3) is replaced by record 6 on line 7: a later record for the same ' +
      'pair replaces the cost.']],
    summary: 'Line 1: n = 4 nodes, m = 6 records.', marks: [[2, 'warning']] },
  { name: 'a self link', text: '4 6\n1 2 3\n1 3 1\n2 3 1\n3 3 9\n3 4 4\n2 4 2\n',
    rows: [...EXAMPLE_ROWS.slice(0, 3), ['4', '5', '3', '3', '9', 'self', '4 | 5 | 3 | 3 | 9 | on the diagonal'],
      stored(5, 6, 3, 4, 4), stored(6, 7, 2, 4, 2)],
    warnings: [['self', 5, 'Record 4 links node 3 to itself: its cost 9 goes on the diagonal, which the build never ' +
      'reads.']],
    summary: 'Line 1: n = 4 nodes, m = 6 records.', marks: [[5, 'warning']] },
  { name: '010, 0x1F and +3', text: '4 5\n1 2 010\n1 3 0x1F\n+3 2 1\n3 4 4\n2 4 2\n',
    rows: [stored(1, 2, 1, 2, 8, '1 | 2 | 8 (010) | stored'), stored(2, 3, 1, 3, 31, '1 | 3 | 31 (0x1F) | stored'),
      stored(3, 4, 3, 2, 1, '3 (+3) | 2 | 1 | stored'), ...EXAMPLE_ROWS.slice(3)],
    warnings: [['not-decimal', 2, "Record 1's cost 010 reads as 8: a number that starts with 0 is octal."],
      ['not-decimal', 3, "Record 2's cost 0x1F reads as 31: a number that starts with 0x is hexadecimal."]],
    summary: ACCEPTED, marks: [[2, 'warning'], [3, 'warning']] },
  { name: '5.5 on the 6th record', text: '4 7\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n1 4 5.5\n3 1 2\n',
    rows: dropped([...EXAMPLE_ROWS, stored(6, 7, 1, 4, 5)]),
    warnings: [['split', 7, 'Record 6 took the cost 5; record 7 starts at “.5”: a decimal point ends a number.']],
    summary: 'Line 1: n = 4 nodes, m = 7 records. The program rejects the file: graf respins: muchia 7 contine un ' +
      'text care nu este numar (linia 7: "5.5")',
    marks: [[7, 'rejected']],
    instead: 'graf respins: muchia 7 contine un text care nu este numar (linia 7: "5.5")\n', drawn: false },
  { name: 'a rejected word', text: '4 5\n1 2 3\n1 3 x\n', rows: dropped([stored(1, 2, 1, 2, 3)]), warnings: [],
    summary: 'Line 1: n = 4 nodes, m = 5 records. The program rejects the file: graf respins: muchia 2 contine un ' +
      'text care nu este numar (linia 3: "x")',
    marks: [[3, 'rejected']],
    instead: 'graf respins: muchia 2 contine un text care nu este numar (linia 3: "x")\n', drawn: false },
  // Lines are counted alike whatever ends them, as the box shows them.
  ...[['LF', '\n'], ['CR LF', '\r\n'], ['CR', '\r']].map(([end, bytes]) => ({
    name: `${end} line ends`, text: endedBy('4 5\n1 2 3\n1 3 1\n2 2 1\n3 4 4\n2 4 2\n1 4 9\n', bytes),
    rows: [...EXAMPLE_ROWS.slice(0, 2), ['3', '4', '2', '2', '1', 'self', '3 | 4 | 2 | 2 | 1 | on the diagonal'],
      ...EXAMPLE_ROWS.slice(3)],
    warnings: [['self', 4, 'Record 3 links node 2 to itself: its cost 1 goes on the diagonal, which the build never ' +
      'reads.'], ['passed-over', 7, 'm is 5, and a 6th record follows on line 7: it is not read (“1 4 9”).']],
    summary: ACCEPTED, marks: [[4, 'warning'], [7, 'passed-over']] })),
  { name: 'no line end at the end', text: '4 4\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2', rows: EXAMPLE_ROWS.slice(0, 4),
    warnings: [['passed-over', 6, 'm is 4, and a 5th record follows on line 6: it is not read (“2 4 2”).']],
    summary: 'Line 1: n = 4 nodes, m = 4 records.', marks: [[6, 'passed-over']] },
];

describe('how the program read arbminim.txt', () => {
  test('each file: its records, its warnings, the program\'s message and the marked lines; the console says none of it',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      for (const [i, file] of FILES.entries()) {
        await loadFile(page, `file-${i}.txt`, file.text);
        const { name, text, marks, ...want } = file;
        await assertShows(page, { instead: null, drawn: true, ...want, marks, shades: marks }, name);
        const shown = (await screen(page)).lines;
        assert.deepEqual(shown.slice(0, -1), file.instead ? ['ok', file.instead.trim()] : ['ok'], `${name}: the console`);
      }
      // In Romanian, from the same reading.
      await page.select('#language', 'ro');
      await assertShows(page, {
        warnings: [['passed-over', 6, 'm este 4, iar pe linia 6 urmează a 5-a înregistrare: nu este citită („2 4 2”).']],
      }, 'in Romanian');
      await assertCleanAndClose(page);
    });

  test('a click on a warning or a record, or Enter on its line, puts the cursor at the start of its line, in view',
    async () => {
      const page = await openPage(undefined, { viewport: { width: 1280, height: 800 } });
      await waitForPrompt(page);
      // Blank lines between the records, so that the box scrolls to them.
      const blank = '\n'.repeat(14);
      await loadFile(page, 'long.txt', `4 5\n1 2 3\n${blank}1 3 1\n2 3 1\n3 4 4\n${blank}2 2 2\n1 4 9\n`);
      await assertShows(page, { marks: [[34, 'warning'], [35, 'passed-over']] });
      // Where the cursor is, whether that line is in view, and the number the gutter shows beside it.
      const cursor = () => page.evaluate(() => {
        const area = document.getElementById('arbminim-txt');
        const line = area.value.slice(0, area.selectionStart).split('\n').length;
        const height = parseFloat(getComputedStyle(area).lineHeight);
        const top = (line - 1) * height;
        const gutter = document.getElementById('txt-gutter').getBoundingClientRect();
        const beside = document.caretRangeFromPoint(gutter.left + gutter.width / 2,
          area.getBoundingClientRect().top + parseFloat(getComputedStyle(area).paddingTop) + top - area.scrollTop +
          height / 2);
        const numbers = beside.startContainer.textContent;
        const number = numbers.split('\n')[numbers.slice(0, beside.startOffset).split('\n').length - 1];
        return { focused: document.activeElement === area, line, atStart: area.value[area.selectionStart - 1] !== ' ',
          inView: top >= area.scrollTop && top < area.scrollTop + area.clientHeight, beside: Number(number) };
      });
      const at = (line) => ({ focused: true, line, atStart: true, inView: true, beside: line });
      await page.click('#read-warnings li[data-warning="passed-over"]');
      assert.deepEqual(await cursor(), at(35), 'a click on the passed-over text\'s warning');
      await page.click('#read-records tr[data-record="2"] td:last-child');
      assert.deepEqual(await cursor(), at(17), 'a click on a record\'s row');
      // The warnings' line buttons are one stop of Tab; the arrows go along them.
      await page.focus('#read-warnings li:first-child button');
      await page.keyboard.press('End');
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('Enter');
      assert.deepEqual(await cursor(), at(34), 'Enter on the line of the warning before the last');
      await assertCleanAndClose(page);
    });

  test('a long reading shows its first hundred records and warnings, the rest on a click, and marks the lines in view',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      // 150 records of one pair: each but the last is replaced by the next, on the line after it.
      await loadFile(page, 'long.txt', `4 150\n${'1 2 3\n'.repeat(150)}`);
      const counts = () => page.evaluate(() => ({
        records: document.querySelectorAll('#read-records tbody tr[data-record]').length,
        warnings: document.querySelectorAll('#read-warnings li[data-warning]').length,
        rest: [...document.querySelectorAll('#read-log .show-rest')].map((button) => button.textContent),
      }));
      await waitUntil(page, 'no records', () => document.querySelectorAll('#read-records tbody tr[data-record]').length > 0);
      assert.deepEqual(await counts(), { records: 100, warnings: 100, rest: ['Show the other 49', 'Show the other 50'] });
      for (const button of await page.$$('#read-log .show-rest')) {
        await button.click();
      }
      assert.deepEqual(await counts(), { records: 150, warnings: 149, rest: [] });
      // The marks far below the box's view are drawn once it comes there.
      const markOf = (line) => page.evaluate((l) => document.querySelector(`#txt-gutter [data-line="${l}"]`)?.dataset.mark ?? null,
        line);
      assert.equal(await markOf(2), 'warning');
      await page.click('#read-warnings li[data-line="150"] button');
      await waitUntil(page, 'line 150 is not marked in view', () =>
        document.querySelector('#txt-gutter [data-line="150"]')?.dataset.mark === 'warning');
      await assertCleanAndClose(page);
    });

  test('cost_matrix as the program holds it, and at each join the joined node\'s row marked to the eye', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await loadFile(page, 'matrix.txt', '4 5\n1 2 3\n1 3 1\n2 3 1\n3 3 -2\n2 4 2\n');
    // Each row's look, as its cells' colours, weight and outline; seen: the nodes whose rows look unlike
    // they did with no row marked.
    let plain;
    const matrix = () => page.evaluate((plainLooks) => {
      const rows = [...document.querySelectorAll('#cost-matrix tbody tr')];
      const looks = rows.map((row) => [...row.cells].map((cell) => {
        const style = getComputedStyle(cell);
        return `${style.backgroundColor} ${style.color} ${style.fontWeight} ${style.outline}`;
      }).join());
      return {
        cells: [...document.querySelectorAll('#cost-matrix tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
        marked: [...document.querySelectorAll('#cost-matrix tr[data-joined]')].map((row) => row.dataset.node),
        looks,
        seen: rows.filter((row, i) => plainLooks && looks[i] !== plainLooks[i]).map((row) => row.cells[0].textContent),
      };
    }, plain);
    // The file's own matrix, not the example's before it.
    await waitUntil(page, 'no matrix', () =>
      document.querySelector('#cost-matrix tbody tr:nth-child(3) td:nth-of-type(3)')?.textContent === '-2');
    const { looks, ...unmarked } = await matrix();
    assert.deepEqual(unmarked, {
      cells: [['', '1', '2', '3', '4'], ['1', '0', '3', '1', '·'], ['2', '3', '0', '1', '2'], ['3', '1', '1', '-2', '·'],
        ['4', '·', '2', '·', '0']],
      marked: [],
      seen: [],
    });
    assert.equal(new Set(looks).size, 1, 'with no row marked, every row looks alike');
    plain = looks;
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitUntil(page, 'no steps', () => document.body.dataset.steps === '7');
    await page.click('#step-first');
    const seen = [];
    for (let step = 0; step < 7; step++) {
      await waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === String(s), step);
      const { kind, joined } = await page.evaluate(() => ({ kind: document.body.dataset.stepKind,
        joined: document.querySelector('#trace li:last-child')?.dataset.node }));
      const { marked, seen: shown } = await matrix();
      seen.push([kind, marked, shown]);
      const want = kind === 'join' ? [joined] : [];
      assert.deepEqual(seen.at(-1), [kind, want, want], `step ${step}: the row marked, and the row seen marked`);
      await page.click('#step-forward');
    }
    // From 1: node 3 joins first, then 2, then 4.
    assert.deepEqual(seen.filter(([kind]) => kind === 'join').map(([, marked]) => marked), [['3'], ['2'], ['4']]);
    await assertCleanAndClose(page);
  });

  test('a run with no arbminim.txt after a file shows none of the file\'s records and no cost_matrix', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await loadFile(page, 'earlier.txt', '3 2\n1 2 5\n2 3 1\n');
    await assertShows(page, { rows: [stored(1, 2, 1, 2, 5), stored(2, 3, 2, 3, 1)] });
    await waitUntil(page, 'no matrix', () => document.querySelectorAll('#cost-matrix tbody tr').length === 3);
    await page.click('#no-file');
    await page.click('#run');
    // Only the run with no file prints this.
    await waitForScreenLine(page, 'error!!nodul de inceput ');
    await assertShows(page, { rows: [], warnings: [], marks: [],
      summary: 'No arbminim.txt: the program reads nothing, and the graph is empty.' }, 'the run with no file');
    const seen = await page.evaluate(() => Object.fromEntries(['read-records', 'cost-matrix', 'cost-matrix-note'].map((id) =>
      [id, document.getElementById(id).checkVisibility() ? document.getElementById(id).innerText : ''])));
    assert.deepEqual(seen, { 'read-records': '', 'cost-matrix': '', 'cost-matrix-note': '' },
      'what the run with no file shows of the records and of cost_matrix');
    await assertCleanAndClose(page);
  });

  // A file, and how the page reads the box once its last record is deleted with the keyboard.
  const LAST_RECORD_DELETED = [
    { name: 'the example, left a record short', text: '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n',
      before: { rows: EXAMPLE_ROWS, warnings: [], marks: [], instead: null, drawn: true },
      after: { rows: dropped(EXAMPLE_ROWS.slice(0, 4)), warnings: [], marks: [[5, 'rejected']],
        instead: 'graf respins: muchia 5 lipseste (linia 5: sfarsitul fisierului)\n', drawn: false } },
    { name: 'a record past m', text: '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n1 4 9\n',
      before: { rows: EXAMPLE_ROWS, marks: [[7, 'passed-over']], instead: null, drawn: true },
      after: { rows: EXAMPLE_ROWS, warnings: [], marks: [], instead: null, drawn: true } },
  ];
  for (const { name, text, before: shown, after: edited } of LAST_RECORD_DELETED) {
    test(`the last record deleted by keyboard is an edit that the drawing, the log and the note follow: ${name}`,
      async () => {
        const page = await openPage();
        await waitForPrompt(page);
        await loadFile(page, 'file.txt', text);
        await assertShows(page, shown, `${name}, as loaded`);
        const stale = () => page.$eval('#stale', (note) => (note.checkVisibility() ? note.textContent : ''));
        assert.equal(await stale(), '');
        const last = text.split('\n').at(-2);
        // The line end after the last record, then the record itself.
        await page.click('#arbminim-txt');
        await page.keyboard.down('Control');
        await page.keyboard.press('End');
        await page.keyboard.up('Control');
        await page.keyboard.press('Backspace');
        await page.keyboard.down('Shift');
        await page.keyboard.press('Home');
        await page.keyboard.up('Shift');
        await page.keyboard.press('Backspace');
        assert.equal(await page.$eval('#arbminim-txt', (area) => area.value), text.slice(0, -last.length - 1));
        assert.equal(await stale(), 'The box no longer holds the graph of the run: the drawing is a preview of the ' +
          'box, and the steps wait for Run.', `${name}: the note, once the last record is deleted`);
        await assertShows(page, { ...edited, shades: edited.marks }, `${name}, its last record deleted`);
        // Typed back, the box holds the run's file again.
        await page.keyboard.type(`${last}\n`);
        await assertShows(page, shown, `${name}, its last record typed back`);
        assert.equal(await stale(), '', `${name}: the note, once the record is typed back`);
        await assertCleanAndClose(page);
      });
  }

  test('as the box is edited the drawing and the log follow it, with the run\'s steps set aside until Run',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      const visible = (selector) => page.$eval(selector, (element) => element.checkVisibility());
      const state = () => page.evaluate(() => ({
        nodes: document.querySelectorAll('#picture [data-node]').length,
        records: document.querySelectorAll('#read-records tr[data-record]').length,
        stale: document.getElementById('stale').checkVisibility() ? document.getElementById('stale').textContent : '',
        steps: document.getElementById('steps').checkVisibility({ visibilityProperty: true }) ||
          (document.getElementById('step-text').checkVisibility() && document.getElementById('step-text').textContent !== ''),
      }));
      const edit = (text) => page.$eval('#arbminim-txt', (area, value) => {
        area.value = value;
        area.dispatchEvent(new Event('input'));
      }, text);
      const STALE = 'The box no longer holds the graph of the run: the drawing is a preview of the box, and the steps ' +
        'wait for Run.';
      const example = await page.$eval('#arbminim-txt', (area) => area.value);
      await page.focus('#terminal textarea');
      await typeLine(page, '1');
      await waitUntil(page, 'no steps', () => document.body.dataset.steps === '7');

      // Typed, a key at a time, as a student edits: the run stays, its steps set aside.
      await page.click('#arbminim-txt');
      await page.keyboard.down('Control');
      await page.keyboard.press('a');
      await page.keyboard.up('Control');
      await page.keyboard.type('3 2\n1 2 5\n2 3 1\n');
      await waitUntil(page, 'no preview of 3 nodes', () => document.querySelectorAll('#picture [data-node]').length === 3);
      assert.deepEqual(await state(), { nodes: 3, records: 2, stale: STALE, steps: false });
      assert.equal(await page.evaluate(() => document.body.dataset.waitsFor), 'key', 'the run goes on');

      // Rejected: the program's message in place of the drawing.
      await edit('3 2\n1 2 5\n2 x 1\n');
      await waitUntil(page, 'no message in place of the drawing', () =>
        document.getElementById('read-rejection').checkVisibility());
      assert.equal(await page.$eval('#read-rejection', (element) => element.textContent),
        'graf respins: muchia 2 contine un text care nu este numar (linia 3: "x")\n');
      assert.equal(await visible('#picture'), false);

      // Back to the run's text: its steps and its log again.
      await edit(example);
      await waitUntil(page, 'the steps are not back', () =>
        document.getElementById('steps').checkVisibility({ visibilityProperty: true }));
      assert.deepEqual(await state(), { nodes: 4, records: 5, stale: '', steps: true });

      // Too big to follow: said so, and nothing read.
      await edit(`4 5000\n${'1 2 3\n'.repeat(5000)}`);
      await waitUntil(page, 'the preview is not skipped', () => /too many/.test(document.getElementById('stale').textContent));
      assert.deepEqual(await state(), { nodes: 0, records: 0,
        stale: 'The box holds 30007 bytes, too many to follow as you type: Run to see its graph and how it is read.',
        steps: false });

      // At the prompt, a click on a node of the preview answers nothing; Run runs the box.
      await edit('3 2\n1 2 5\n2 3 1\n');
      await waitUntil(page, 'no preview', () => document.querySelectorAll('#picture [data-node]').length === 3);
      await page.click('#run');
      await waitForPrompt(page);
      // A click in the moment between the edit and its preview, on the run's drawing.
      await page.evaluate(() => {
        const area = document.getElementById('arbminim-txt');
        area.value = '2 1\n1 2 4\n';
        area.dispatchEvent(new Event('input'));
        const node = document.querySelector('#picture [data-node="1"]');
        node.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
        window.dispatchEvent(new PointerEvent('pointerup'));
      });
      await waitUntil(page, 'no preview of 2 nodes', () => document.querySelectorAll('#picture [data-node]').length === 2);
      assert.equal(await page.$$eval('#picture [role="button"]', (nodes) => nodes.length), 0,
        'a node of the preview is a button');
      await page.click('#picture [data-node="1"]');
      await page.focus('#terminal textarea');
      await typeLine(page, '2');
      await waitUntil(page, 'the run did not end its build', () => document.body.dataset.waitsFor === 'key');
      // The result line comes last.
      const printed = await screenTextMatching(page, /\narborele de cost minimal /);
      assert.deepEqual(printed.split('\n').slice(0, 2), ['ok', 'nodul de inceput 2'],
        'the clicks on the drawing typed nothing once the box was edited');
      await page.click('#run');
      await waitForPrompt(page);
      // The run's file is read for its log once its prompt is drawn.
      await waitUntil(page, 'the file was not read', () => document.querySelectorAll('#read-records tr[data-record]').length > 0);
      assert.deepEqual(await state(), { nodes: 2, records: 1, stale: '', steps: false });
      await assertCleanAndClose(page);
    });
});
