// The nodes named by letters, in the page served to headless Chromium and used as a
// student would: the example from node A (typed as 1, the terminal staying in numbers)
// through every view, in both languages, with no view naming a node by its number
// outside the terminal, the record log and the box; answers taken as letters, in either
// case, in check my work, Prim's table filled in and the guess typed; the worksheet and the
// code's sentence by letters; the setting carried by a link; and the axe-core checks.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { isDeepStrictEqual } from 'node:util';

import {
  assertCleanAndClose, axeViolations, closeLeftPages, openPage, readUntil, runWithGraph, savingTo, screenTextMatching,
  serveSite, startBrowser, stopBrowser, typeLine, waitForPrompt, waitUntil,
} from './web_browser.mjs';
import { workText } from '../web/model/work_file.js';

let server;
let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-letters-'));
  server = await serveSite();
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

const EXAMPLE = '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n';

// A node named by its number: "node 3", "nodes 2, 3", "nodul 3", "through 1", "prin 1", a
// range "1 to 4" or "de la 1 la 4", a link "1-3". A cost is never so written.
const BY_NUMBER = /\b(?:nodes?|nodul|nodului|nodurile|through|prin)\s+\d|\d\s+(?:to|la)\s+\d|\d\s*-\s*\d/i;

// Every text the page shows or gives a screen reader, outside the terminal, the key to its
// words, its status line, the record log and the box: each text node on a line of its own,
// and each element's accessible name and title.
function viewTexts(page) {
  return page.evaluate(() => {
    const copy = document.body.cloneNode(true);
    copy.querySelectorAll('#terminal-box, #glossary, #status, #read-log, #inputs').forEach((part) => part.remove());
    const texts = [];
    const walker = document.createTreeWalker(copy, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      texts.push(walker.currentNode.data);
    }
    for (const part of copy.querySelectorAll('[aria-label], [title]')) {
      texts.push(part.getAttribute('aria-label') ?? '', part.getAttribute('title') ?? '');
    }
    return texts.filter((text) => text.trim() !== '');
  });
}

async function assertNoNodeNumbers(page, where) {
  assert.deepEqual((await viewTexts(page)).filter((text) => BY_NUMBER.test(text)), [], where);
  // The table's node, nearest tree node and parent, and the drawing's labels.
  const named = await page.evaluate(() => [
    ...[...document.querySelectorAll('#prim-table tbody tr')].flatMap((row) => [0, 2, 4].map((c) => row.cells[c].textContent)),
    ...[...document.querySelectorAll('#picture [data-node] text')].map((label) => label.textContent),
  ]);
  assert.deepEqual(named.filter((text) => /\d/.test(text)), [], `${where}: a node's cell or label`);
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);

function waitForText(page, selector, expected) {
  return waitUntil(page, `${selector} does not say ${expected}`,
    (s, t) => document.querySelector(s)?.textContent === t, selector, expected);
}

async function stepTo(page, index) {
  while (Number(await page.evaluate(() => document.body.dataset.step)) < index) {
    await page.click('#step-forward');
  }
  await waitUntil(page, `not at step ${index}`, (s) => document.body.dataset.step === s, String(index));
}

async function check(page, typed) {
  await page.$eval('#check-text', (field, value) => (field.value = value), typed);
  await page.click('#check');
  return page.$eval('#check-result', (result) => [result.dataset.verdict, result.textContent]);
}

describe('the nodes named by letters', () => {
  test('the example from A through every view, in both languages, the terminal and the file in numbers', async () => {
    const page = await openPage(server.url, { language: 'en-GB' });
    const save = await savingTo(page, folder);
    await page.evaluate(() => {
      window.print = () => {};
    });
    await page.select('#node-names', 'letters');
    await waitUntil(page, 'no letters', () => document.body.dataset.naming === 'letters');
    await page.click('#predict');
    await runWithGraph(page, EXAMPLE);
    await waitForText(page, '#node-key',
      'The terminal and arbminim.txt number the nodes: A = 1, B = 2, C = 3, D = 4.'.replace(/ = /g, '\u00a0=\u00a0'));
    assert.equal(await page.$eval('#picture [data-node="1"]', (node) => node.getAttribute('aria-label')), 'node A');
    await typeLine(page, '1');
    await screenTextMatching(page, /arborele de cost minimal 0 3 1 2$/);
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);

    // A guess by a click on B, told with letters.
    await page.click('#picture [data-node="2"]');
    await waitForText(page, '#feedback', 'Node B’s cheapest link into the tree costs 3 (through node A), more than ' +
      'node C’s 1, so node C joins, at cost 1 through node A.');
    await page.click('#predict');
    await stepTo(page, 2);
    assert.equal(await text(page, '#step-text'), 'Node C joins the tree through node A; the total is now 1. Node B now ' +
      'links through node C at cost 1 instead of 3 through node A. Node D now links through node C at cost 4; it had ' +
      'no link into the tree.');
    assert.deepEqual(await page.$$eval('#prim-table tbody tr', (rows) => rows.map((row) => row.textContent)),
      ['Ayes---', 'BnoC1-', 'Cyes--A', 'DnoC4-']);
    assert.deepEqual(await page.$$eval('#trace li', (items) => items.map((item) => item.textContent)),
      ['Pass 1: node C through node A, cost 1, total 1']);
    await assertNoNodeNumbers(page, 'step 2');

    // How the file was read, and the program's printed tree, keep their numbers, each node's letter beside.
    assert.equal(await text(page, '.answer-example'), '; 0 3 1 2 says node 2 (B) hangs from 3 (C), 3 (C) from 1 (A), 4 (D) from 2 (B)');
    assert.deepEqual(await page.$$eval('#cost-matrix thead th', (cells) => cells.map((cell) => cell.textContent)),
      ['1 (A)', '2 (B)', '3 (C)', '4 (D)']);
    assert.deepEqual(await page.$eval('#read-records tbody tr', (row) => [row.cells[2].textContent, row.cells[3].textContent]),
      ['1 (A)', '2 (B)']);

    // Check my work: the program's own join order and parent list, as letters.
    assert.deepEqual(await check(page, 'C B D'), ['same', 'The same join order as the program’s.']);
    assert.deepEqual(await check(page, '- C A B'), ['same', 'The same tree as the program’s.']);
    assert.deepEqual(await check(page, '- a a b'),
      ['differs', 'Node B: your link is B-A, cost 3; the program’s is B-C, cost 1.']);
    await stepTo(page, 6);
    await assertNoNodeNumbers(page, 'the last step');

    // The Markdown export and the handouts.
    const markdown = (await save('#export-steps', 'arbminim-steps.md')).toString();
    assert.match(markdown, /^# Prim's passes from node A\n/);
    assert.match(markdown, /\| 3 \| D \| B \| 2 \| 4 \|/);
    assert.match(markdown, /## After pass 3\n\n.*\n.*\n\| A \| yes \| - \| - \| - \|\n\| B \| yes \| - \| - \| C \|\n/);
    for (const button of ['#print-passes', '#print-worksheet']) {
      await page.click(button);
      const sheets = await page.$eval('#pass-sheets', (sheets) => ({
        texts: [...sheets.querySelectorAll('p, h2, td, caption, text, title')].map((part) => part.textContent),
        named: [...sheets.querySelectorAll('svg')].map((svg) => svg.getAttribute('aria-label')),
        labels: [...sheets.querySelectorAll('[data-node] text')].map((label) => label.textContent),
      }));
      assert.deepEqual([...sheets.texts, ...sheets.named].filter((part) => BY_NUMBER.test(part)), [], button);
      assert.ok(sheets.labels.length > 0 && sheets.labels.every((label) => /^[A-D]$/.test(label)), button);
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    }
    assert.deepEqual(await axeViolations(page), []);

    await page.select('#language', 'ro');
    await waitForText(page, '#node-key',
      'Terminalul și arbminim.txt numerotează nodurile: A = 1, B = 2, C = 3, D = 4.'.replace(/ = /g, '\u00a0=\u00a0'));
    assert.equal(await text(page, '#check-result'),
      'Nodul B: muchia dumneavoastră este B-A, costul 3; a programului este B-C, costul 1.');
    await page.click('#step-first');
    await stepTo(page, 3);
    assert.equal(await text(page, '#step-text'), 'Pasul 2: nodul B este cel mai ieftin din afara arborelui, costul 1 ' +
      'prin nodul C.');
    await assertNoNodeNumbers(page, 'ro, step 3');
    assert.deepEqual(await axeViolations(page), []);

    // Back to numbers, every view names the nodes as the program does.
    await page.select('#node-names', 'numbers');
    await waitForText(page, '#picture [data-node="3"] text', '3');
    assert.equal(await text(page, '#step-text'), 'Pasul 2: nodul 2 este cel mai ieftin din afara arborelui, costul 1 ' +
      'prin nodul 3.');
    assert.equal(await page.$eval('#node-key', (key) => key.hidden), true);
    await assertCleanAndClose(page);
  });

  test('a link carries the setting, and one without it names the nodes by numbers', async () => {
    const page = await openPage(server.url, { language: 'en-GB' });
    await page.select('#node-names', 'letters');
    await runWithGraph(page, EXAMPLE);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    await page.click('#share');
    await waitUntil(page, 'no link made', () => document.getElementById('share-link').value !== '');
    const link = await page.$eval('#share-link', (field) => field.value);
    assert.match(link, /&l=1&/);
    await page.close();
    for (const [address, naming, label] of [[link, 'letters', 'C'], [link.replace('&l=1', ''), 'numbers', '3']]) {
      const opened = await openPage(server.url, { language: 'en-GB' });
      // The link pasted into the open page's address.
      await opened.goto(address);
      await waitUntil(opened, 'no steps shown', () => document.body.dataset.steps !== undefined);
      assert.equal(await opened.evaluate(() => document.body.dataset.naming), naming);
      assert.equal(await opened.$eval('#node-names', (choice) => choice.value), naming);
      await waitForText(opened, '#picture [data-node="3"] text', label);
      await assertCleanAndClose(opened);
    }
  });
});

// Chooses letters, ticks the boxes given, and runs the example from node A (typed 1 in the terminal).
async function runWithLetters(page, boxes = []) {
  await page.select('#node-names', 'letters');
  await waitUntil(page, 'no letters', () => document.body.dataset.naming === 'letters');
  for (const box of boxes) {
    await page.click(box);
  }
  await runWithGraph(page, EXAMPLE);
  await typeLine(page, '1');
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

// The program's table after pass 1 from A, as the page shows it with letters, by `${node}:${column}`.
const PASS_1 = { '2:in-tree': false, '2:nearest': 'C', '2:cost': '1', '2:parent': '-', '3:in-tree': true,
  '3:nearest': '-', '3:cost': '-', '3:parent': 'A', '4:in-tree': false, '4:nearest': 'C', '4:cost': '4', '4:parent': '-' };

// Types the table of pass 1: each text into its cell, each box ticked where true; then checks it.
async function fillPass1(page, typed) {
  await page.click('#step-forward');
  await waitUntil(page, 'no table asked', () => document.body.dataset.asking === 'table');
  for (const [key, value] of Object.entries({ ...PASS_1, ...typed })) {
    const [node, column] = key.split(':');
    const cell = `#prim-table input[data-node="${node}"][data-column="${column}"]`;
    if (value === true) {
      await page.click(cell);
    } else if (value !== false) {
      await page.type(cell, value);
    }
  }
  await page.click('#check-table');
  await waitUntil(page, 'the table is not judged', () => document.body.dataset.step === '2');
}

// Each check of pass 1 with letters: the cells typed over the program's, those judged wrong, and the feedback.
const LETTER_CHECKS = [
  { name: 'letters in either case, numbers, - and 0', typed: { '2:nearest': 'c', '3:parent': 'a', '4:nearest': '3',
    '4:parent': '0' }, wrong: [], rule: undefined, said: 'Every cell is right.' },
  { name: 'a node re-pointed, typed as its old tree node', typed: { '2:nearest': 'a' }, wrong: ['2:nearest'],
    rule: 'repointed', said: 'Node B is re-pointed to node C, the node that joined: that link costs 1, strictly less ' +
      'than the 3 of its link to node A.' },
  { name: "the joined node's parent", typed: { '3:parent': 'C' }, wrong: ['3:parent'], rule: 'joined',
    said: 'Node C is now in the tree: In tree is ticked, it has no nearest tree node and no cost (-), and its parent ' +
      'is node A, the node it joined through.' },
  { name: 'a letter past the graph', typed: { '4:nearest': 'e' }, wrong: ['4:nearest'], rule: 'unreadable',
    said: 'Node D’s nearest tree node: “e” cannot be read; a node, A to D, is taken, or - where there is none.' },
  { name: "an outside node's parent", typed: { '4:parent': 'B' }, wrong: ['4:parent'], rule: 'unchanged',
    said: 'The step does not touch node D’s parent: outside the tree it has no parent yet (0 or -).' },
];

describe('answers as letters', () => {
  for (const { name, typed, wrong, rule, said } of LETTER_CHECKS) {
    test(`the table filled in: ${name}, judged and told by letters`, async () => {
      const page = await openPage(server.url, { language: 'en-GB' });
      await runWithLetters(page, ['#fill-table']);
      await fillPass1(page, typed);
      const judged = await page.$$eval('#prim-table input', (inputs) => Object.fromEntries(inputs.map((input) =>
        [`${input.dataset.node}:${input.dataset.column}`, input.dataset.verdict])));
      assert.deepEqual(judged, Object.fromEntries(Object.keys(PASS_1).map((key) =>
        [key, wrong.includes(key) ? 'wrong' : 'right'])));
      // Each wrong cell put right with the program's value, as letters.
      assert.deepEqual(await page.$$eval('#prim-table input[data-verdict="wrong"]', (inputs) => inputs.map((i) => i.value)),
        wrong.map((key) => PASS_1[key]));
      assert.equal(await page.$eval('#table-feedback', (part) => part.dataset.rule), rule);
      await waitForText(page, '#table-feedback', said);
      await assertCleanAndClose(page);
    });
  }

  test('a guess typed as a letter is taken; one past the graph is refused, naming the letters', async () => {
    const page = await openPage(server.url, { language: 'en-GB' });
    await runWithLetters(page, ['#predict']);
    await waitUntil(page, 'the question has not the focus', () => document.activeElement.id === 'guess-text');
    await typeLine(page, 'E');
    await waitForText(page, '#feedback', 'Type a node, A to D, or 0 if no node can join.');
    assert.equal(await page.evaluate(() => document.body.dataset.asking), 'guess');
    await typeLine(page, 'c');
    await waitUntil(page, 'no verdict', () => document.body.dataset.verdict === 'right');
    assert.equal(await text(page, '#feedback'), 'Right: node C joins, at cost 1 through node A.');
    await assertCleanAndClose(page);
  });

  test("a node's field offers a phone's letters while the nodes are letters, its number pad otherwise", async () => {
    const page = await openPage(server.url, { language: 'en-GB' });
    await runWithLetters(page, ['#predict', '#fill-table']);
    await typeLine(page, 'c');
    await waitUntil(page, 'no table asked', () => document.body.dataset.asking === 'table');
    const keys = () => page.evaluate(() => ({
      guess: document.getElementById('guess-text').inputMode,
      check: document.getElementById('check-text').inputMode,
      ...Object.fromEntries([...document.querySelectorAll('#prim-table input[data-node="2"]:not([type="checkbox"])')]
        .map((input) => [input.dataset.column, input.inputMode])),
    }));
    assert.deepEqual(await keys(), { guess: 'text', check: 'text', nearest: 'text', cost: 'numeric', parent: 'text' });
    await page.select('#node-names', 'numbers');
    await waitUntil(page, 'no numbers', () => document.body.dataset.naming === 'numbers');
    assert.deepEqual(await keys(), { guess: 'numeric', check: 'numeric', nearest: 'numeric', cost: 'numeric',
      parent: 'numeric' });
    await assertCleanAndClose(page);
  });

  test("the worksheet's headings and key, and the code's re-pointed nodes, by letters", async () => {
    const page = await openPage(server.url, { language: 'en-GB', prepare: (p) => p.evaluateOnNewDocument(() => {
      window.print = () => {};
    }) });
    await runWithLetters(page);
    await page.click('#step-first');
    const RAN_JOIN = 'At this step the program ran join_tree and then update_nearest, which re-pointed';
    for (const [step, said] of [[2, `${RAN_JOIN} nodes B and D.`], [4, `${RAN_JOIN} node D.`]]) {
      await stepTo(page, step);
      await waitForText(page, '#source-now', said);
    }
    await page.select('#language', 'ro');
    await waitForText(page, '#source-now', 'La acest pas programul a rulat join_tree și apoi update_nearest, care a ' +
      'redirecționat nodul D.');
    await page.select('#language', 'en');
    await page.click('#print-worksheet');
    const tables = await page.$$eval('#pass-sheets table', (all) => all.map((table) => ({
      nodes: [...table.tHead.rows[0].cells].map((cell) => cell.textContent),
      rows: [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent).join(' ').trim()),
    })));
    const nodes = ['Pass', 'Joins', 'through', 'A', 'B', 'C', 'D'];
    assert.deepEqual(tables, [
      { nodes, rows: ['start A - - - A 3 A 1 A ∞', '1', '2', '3'] },
      { nodes, rows: ['start A - - - A 3 A 1 A ∞', '1 C A - - C 1 - - C 4', '2 B C - - - - - - B 2',
        '3 D B - - - - - - - -'] },
    ]);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await assertCleanAndClose(page);
  });

  test("a student's answers marked again are listed in the naming chosen, as it changes", async () => {
    const at = 1767225600000;
    writeFileSync(path.join(folder, 'ana.json'), workText({ version: '1', name: 'Ana', bytes: new TextEncoder().encode(EXAMPLE),
      start: 1, modes: { hide: false, predict: true, fill: true }, answers: [
        { kind: 'guess', step: 0, node: 2, column: null, value: null, at },
        { kind: 'cell', step: 1, node: 2, column: 'nearest', value: '1', at }] }));
    const page = await openPage(server.url, { language: 'en-GB' });
    await waitForPrompt(page);
    await (await page.$('#mark-files')).uploadFile(path.join(folder, 'ana.json'));
    await waitUntil(page, 'the file is not marked', () => document.querySelector('#marks tr[data-file] button'));
    await page.click('#marks tr[data-file] button');
    const said = (b, a, c) => [`Ana's run, from node ${a}, with each answer beside the program's:`,
      `Pass 1: guessed node ${b}. Node ${b}’s cheapest link into the tree costs 3 (through node ${a}), more than node ` +
        `${c}’s 1, so node ${c} joins, at cost 1 through node ${a}.`,
      `Pass 1, node ${b}, Nearest tree node: 1; the program's: ${c} (wrong).`];
    for (const [naming, names] of [['numbers', [2, 1, 3]], ['letters', ['B', 'A', 'C']], ['numbers', [2, 1, 3]]]) {
      await page.select('#node-names', naming);
      const listed = () => page.evaluate(() => [document.getElementById('marks-shown').textContent,
        ...[...document.querySelectorAll('#marks-answers li')].map((item) => item.textContent)]);
      assert.deepEqual(await readUntil(listed, (lines) => isDeepStrictEqual(lines, said(...names))), said(...names), naming);
    }
    await assertCleanAndClose(page);
  });

  test('axe-core finds nothing while the table is filled in and once judged with letters, in either language',
    async () => {
      for (const language of ['en-GB', 'ro-RO']) {
        const page = await openPage(server.url, { language });
        await runWithLetters(page, ['#fill-table']);
        await page.click('#step-forward');
        await waitUntil(page, 'no table asked', () => document.body.dataset.asking === 'table');
        const found = { filling: await axeViolations(page) };
        await page.type('#prim-table input[data-node="2"][data-column="nearest"]', 'a');
        await page.click('#check-table');
        await waitUntil(page, 'the table is not judged', () => document.getElementById('table-feedback').dataset.rule);
        found.judged = await axeViolations(page);
        assert.deepEqual(found, { filling: [], judged: [] }, language);
        await assertNoNodeNumbers(page, `${language}, the table judged`);
        await assertCleanAndClose(page);
      }
    });
});
