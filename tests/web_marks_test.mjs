// The class's saved work marked in the page, opened from disk in headless Chromium, as a
// teacher would: files chosen in #mark-files or dropped, a row each, the marks saved as
// CSV, a student's run shown from its row; and a student's live guesses and tables, in
// practice and in test mode, saved and marked again in a fresh page, given the scores the
// page gave live. axe-core checks the marks in both languages.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  EXAMPLE_TABLES, assertCleanAndClose, axeViolations, closeLeftPages, openPage, runWithGraph, savingTo, serveSite,
  startBrowser, stopBrowser, typeLine, waitForPrompt, waitUntil,
} from './web_browser.mjs';
import { workText } from '../web/model/work_file.js';

const EXAMPLE = readFileSync(new URL('../examples/arbminim.txt', import.meta.url));
// The page saves its own version, the project's.
const VERSION = /^project\(arbminim VERSION (\S+)/m.exec(readFileSync(new URL('../CMakeLists.txt', import.meta.url), 'utf8'))[1];
const OTHER = new TextEncoder().encode('3 2\n1 2 1\n2 3 1\n');
const at = 1767225600000;
const guess = (step, node) => ({ kind: 'guess', step, node, column: null, value: null, at });
const cell = (step, node, column, value) => ({ kind: 'cell', step, node, column, value, at });
const saved = (name, answers, bytes = EXAMPLE) => workText({ version: VERSION, name, bytes, start: 1, modes: { hide: false, predict: true }, answers });
const ana = saved('Ana', [guess(0, 3), guess(2, 2), guess(4, 4), cell(1, 3, 'parent', '1'), cell(1, 2, 'cost', '1')]);
const edited = JSON.parse(ana);
edited.answers[1].node = 4;
edited.score = 100;
// Each file of the class, and the row it is given: data-guesses, data-cells, data-first-wrong-pass, data-assigned,
// data-problem, and the row's text (null where the row has none).
const CLASS = [
  ['ana.json', ana, ['3/3', '2/2', '', 'yes', null, 'ana.json Ana 3/3 2/2 - yes']],
  ['radu.json', saved('Radu', [guess(0, 2), cell(1, 2, 'cost', '3')]), ['0/1', '0/1', '1', 'yes', null,
    'radu.json Radu 0/1 0/1 1 yes']],
  ['ana-edited.json', JSON.stringify(edited), ['2/3', '2/2', '2', 'yes', null, 'ana-edited.json Ana 2/3 2/2 2 yes']],
  ['maria.json', saved('Maria', [guess(0, 2), guess(2, 3)], OTHER), ['2/2', '0/0', '', 'no', null,
    'maria.json Maria 2/2 0/0 - no']],
  ['cut.json', ana.slice(0, 100), [null, null, null, 'no', 'not-json',
    'cut.json Not a saved work: the file is not JSON. no']],
  ['arbminim.txt', EXAMPLE, [null, null, null, 'no', 'not-json',
    'arbminim.txt Not a saved work: the file is not JSON. no']],
];

let folder;
let server;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-marks-'));
  for (const [name, text] of CLASS) {
    writeFileSync(path.join(folder, name), text);
  }
  server = await serveSite();
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

// Chooses files in #mark-files and waits for their rows.
async function markFiles(page, names) {
  const chooser = await page.$('#mark-files');
  await chooser.uploadFile(...names.map((name) => path.join(folder, name)));
  await waitUntil(page, 'not every file marked', (count) => document.querySelectorAll('#marks tr[data-file]').length === count,
    names.length);
}

const rowsOf = (page) => page.$$eval('#marks tr[data-file]', (rows) => rows.map((row) => [row.dataset.file, [
  row.dataset.guesses, row.dataset.cells, row.dataset.firstWrongPass, row.dataset.assigned, row.dataset.problem,
  [...row.cells].map((cell) => cell.textContent).join(' ').replace(/\s+/g, ' ').trim()]]));

describe('marking the class', () => {
  test('each file a row, the CSV saved, a row shows its run and the graph files are compared with stays', async () => {
    const page = await openPage(server.url);
    const save = await savingTo(page, folder);
    await waitForPrompt(page);
    await markFiles(page, CLASS.map(([name]) => name));
    assert.deepEqual(await rowsOf(page), CLASS.map(([name, , row]) => [name, row]));
    const csv = (await save('#marks-csv', 'arbminim-marks.csv')).toString();
    assert.deepEqual(csv.split('\r\n').slice(0, 4), [
      '\uFEFFFile,Student,Guesses right,Guesses asked,Cells right,Cells asked,First wrong pass,The assigned graph,Why not marked',
      'ana.json,Ana,3,3,2,2,,yes,',
      'radu.json,Radu,0,1,0,1,1,yes,',
      'ana-edited.json,Ana,2,3,2,2,2,yes,',
    ]);
    // Maria's run, by keyboard: her graph of three nodes is run from her start node, and her answers listed.
    await page.focus('#marks tr[data-file="maria.json"] button');
    await page.keyboard.press('Enter');
    await waitUntil(page, 'her run is not shown', () => document.body.dataset.steps !== undefined &&
      document.querySelectorAll('#picture [data-node]').length === 3);
    assert.deepEqual(await page.$$eval('#marks-answers li', (items) => items.map((item) => item.textContent)), [
      'Pass 1: guessed node 2. Right: node 2 joins, at cost 1 through node 1.',
      'Pass 2: guessed node 3. Right: node 3 joins, at cost 1 through node 2.',
    ]);
    assert.equal(await page.$eval('#marks-shown', (note) => note.textContent),
      "Maria's run, from node 1, with each answer beside the program's:");
    assert.equal(await page.$eval('#marks tr[aria-current]', (row) => row.dataset.file), 'maria.json');
    // Radu's by a click on his row; the graph files are compared with is still the example.
    await page.click('#marks tr[data-file="radu.json"] td');
    await waitUntil(page, 'his run is not shown', () => document.querySelectorAll('#picture [data-node]').length === 4 &&
      document.querySelector('#marks-answers li'));
    assert.deepEqual(await page.$$eval('#marks-answers li', (items) => items.map((item) => item.textContent)), [
      'Pass 1: guessed node 2. Node 2’s cheapest link into the tree costs 3 (through node 1), more than node 3’s 1, so ' +
        'node 3 joins, at cost 1 through node 1.',
      "Pass 1, node 2, Cost: 3; the program's: 1 (wrong).",
    ]);
    await markFiles(page, ['maria.json', 'ana.json']);
    assert.deepEqual((await rowsOf(page)).map(([, row]) => row[3]), ['no', 'yes']);
    await assertCleanAndClose(page);
  });

  test('files dropped on the page are marked when each is a saved work; on the marks, whatever they are', async () => {
    const page = await openPage(server.url);
    await waitForPrompt(page);
    const drop = (target, files) => page.evaluate((selector, given) => {
      const transfer = new DataTransfer();
      for (const [name, text] of given) {
        transfer.items.add(new File([text], name));
      }
      document.querySelector(selector).dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true,
        cancelable: true }));
    }, target, files);
    await drop('#picture', [['ana.json', ana], ['edited.json', JSON.stringify(edited)]]);
    await waitUntil(page, 'the work dropped is not marked', () => document.querySelectorAll('#marks tr[data-file]').length === 2);
    await drop('#marks', [['notes.txt', 'not a work']]);
    await waitUntil(page, 'the file dropped on the marks is not marked', () =>
      document.querySelector('#marks tr[data-file]')?.dataset.problem === 'not-json');
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value), EXAMPLE.toString(), 'no graph loaded');
    await assertCleanAndClose(page);
  });
});

// A run's answers, the same in either mode: at each step, the node guessed or the cells typed over the program's.
// Pass 2 keeps node 4's link of cost 4, and pass 3 hangs node 4 from node 3: 21 cells right of 24; the guess of
// pass 3 names a node in the tree: 2 of 3. So the first wrong pass, 2, is a table's.
const RUN = [
  [0, 3], [1, {}], [2, 2], [3, { '4:nearest': '3', '4:cost': '4' }], [4, 3], [5, { '4:parent': '3' }],
];

// Types the table asked over the program's values and checks it; gives the pass #table-feedback names, if any.
async function fillTable(page, step, typed) {
  await waitUntil(page, 'no table asked', () => document.body.dataset.asking === 'table');
  const values = { ...EXAMPLE_TABLES[step], ...typed };
  const asked = await page.$$eval('#prim-table input', (inputs, given) => inputs.map((input) => {
    const key = `${input.dataset.node}:${input.dataset.column}`;
    input[input.type === 'checkbox' ? 'checked' : 'value'] = given[key];
    return key;
  }), values);
  assert.deepEqual(asked, Object.keys(values), `the cells asked at step ${step}`);
  await page.click('#check-table');
  await waitUntil(page, 'the table is not taken', (s) => document.body.dataset.step === s, String(step + 1));
  return page.$eval('#table-feedback', (part) => part.dataset.pass);
}

describe("a student's live work", () => {
  const MODES = [
    { mode: 'practice', boxes: ['#predict', '#fill-table'], name: 'Ioana Pop-Vlad', file: 'arbminim-work-IoanaPop-Vlad-1.json' },
    { mode: 'test', boxes: ['#predict', '#fill-table', '#fill-test'], name: 'Dan Ilie', file: 'arbminim-work-DanIlie-1.json' },
  ];
  for (const { mode, boxes, name, file } of MODES) {
    test(`guesses and tables filled live in ${mode} mode, saved and marked again, have the page's live scores`, async () => {
      const page = await openPage(server.url);
      const save = await savingTo(page, folder);
      await waitForPrompt(page);
      for (const box of boxes) {
        await page.click(box);
      }
      await runWithGraph(page, EXAMPLE.toString());
      await typeLine(page, '1');
      const named = [];
      let feedback = null;
      for (const [step, answer] of RUN) {
        if (typeof answer === 'number') {
          await waitUntil(page, `no guess asked at step ${step}`, () => document.body.dataset.asking === 'guess');
          await page.click(`#picture [data-node="${answer}"]`);
          await waitUntil(page, 'the guess is not judged', (s) => document.body.dataset.step === s, String(step + 1));
          feedback ??= await page.$eval('#feedback', (element) => element.textContent);
        } else {
          named.push(await fillTable(page, step, answer));
        }
      }
      if (mode === 'test') {
        assert.deepEqual(named, [undefined, undefined, undefined], 'nothing judged before the work is submitted');
        await page.click('#submit-work');
        await waitUntil(page, 'the work is not judged', () => document.getElementById('table-feedback').dataset.pass);
        named.push(await page.$eval('#table-feedback', (part) => part.dataset.pass));
      }
      const score = (id) => page.$eval(id, (part) => `${part.dataset.right}/${part.dataset.asked}`);
      const live = [await score('#score'), await score('#table-score'), named.find(Boolean)];
      assert.deepEqual(live, ['2/3', '21/24', '2'], 'the live scores');
      await page.type('#student-name', name);
      const work = JSON.parse((await save('#save-work', file)).toString());
      assert.deepEqual([work.version, work.name, Buffer.from(work.graph, 'base64'), work.start, work.modes],
        [VERSION, name, EXAMPLE, 1, { ...work.modes, predict: true, fill: true, test: mode === 'test', letters: false }]);
      assert.equal(Object.hasOwn(work, 'score'), false);
      await assertCleanAndClose(page);

      const marking = await openPage(server.url);
      await waitForPrompt(marking);
      await markFiles(marking, [file]);
      assert.deepEqual(await marking.$eval('#marks tr[data-file]', (row) =>
        [row.dataset.guesses, row.dataset.cells, row.dataset.firstWrongPass]), live);
      await marking.click('#marks tr[data-file] button');
      await waitUntil(marking, 'the answers are not listed', () => document.querySelector('#marks-answers li'));
      assert.equal(await marking.$eval('#marks-answers li', (item) => item.textContent), `Pass 1: guessed node 3. ${feedback}`);
      await assertCleanAndClose(marking);
    });
  }
});

describe('the marks for everyone', () => {
  test('axe-core finds no violation in the marks and a student’s run shown, in either language', async () => {
    const found = {};
    for (const language of ['en', 'ro']) {
      const page = await openPage(server.url);
      await waitForPrompt(page);
      await page.select('#language', language);
      await markFiles(page, ['ana.json', 'cut.json']);
      await page.click('#marks tr[data-file="ana.json"] button');
      await waitUntil(page, 'her answers are not listed', () => document.querySelector('#marks-answers li') &&
        document.body.dataset.steps !== undefined);
      found[language] = await axeViolations(page);
      await assertCleanAndClose(page);
    }
    assert.deepEqual(found, { en: [], ro: [] });
  });
});
