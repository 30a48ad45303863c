// The page that asks, opened from disk in headless Chromium and used as a student
// would: the answer hidden until its step, a guess of each join judged against the
// program's own pick, a join order or a parent list checked, a link that carries the
// graph, and fresh exercises screened by the program's own build.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, assertScreen, axeViolations, closeLeftPages, openPage, runWithGraph, savingTo, screenText,
  screenTextMatching, serveSite, siteUrl, startBrowser, stopBrowser, typeLine, waitForPrompt, waitForScreenLine,
  waitUntil,
} from './web_browser.mjs';

before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

const EXAMPLE = '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n';
const TIES = '4 6\n1 2 1\n1 3 1\n1 4 1\n2 3 1\n2 4 1\n3 4 1\n';
const DISCONNECTED = '6 5\n1 2 4\n2 3 1\n1 3 2\n4 5 3\n5 6 1\n';

function body(page, key) {
  return page.evaluate((k) => document.body.dataset[k], key);
}

function waitForStep(page, step) {
  return waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === s, String(step));
}

// Runs a graph from a start node, with the boxes given ticked, and waits for its steps.
async function runAsked(page, graph, start, { hide = false, predict = false } = {}) {
  for (const [id, wanted] of [['hide-answer', hide], ['predict', predict]]) {
    if ((await page.$eval(`#${id}`, (box) => box.checked)) !== wanted) {
      await page.click(`#${id}`);
    }
  }
  await runWithGraph(page, graph);
  await typeLine(page, String(start));
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

// Steps forward with the step bar until step index is shown, or the last step is.
async function stepTo(page, index) {
  const last = Number(await body(page, 'steps')) - 1;
  while (Number(await body(page, 'step')) < Math.min(index, last)) {
    await page.click('#step-forward');
  }
  await waitForStep(page, index);
}

// Whether a text is anywhere in what a screen reader is given of the page.
async function inAccessibilityTree(page, text) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const names = [];
  const walk = (node) => {
    names.push(`${node.name ?? ''} ${node.value ?? ''} ${node.description ?? ''}`);
    node.children?.forEach(walk);
  };
  walk(tree);
  return names.some((name) => name.includes(text));
}

// The terminal's row that shows a text, once it is drawn: whether it can be seen, and what is on top of its middle.
async function terminalRow(page, text) {
  await waitUntil(page, `no row "${text}" drawn`, (wanted) =>
    [...document.querySelectorAll('#terminal .xterm-rows > div')].some((r) => r.textContent.startsWith(wanted)), text);
  return page.evaluate((wanted) => {
    const row = [...document.querySelectorAll('#terminal .xterm-rows > div')].find((r) => r.textContent.startsWith(wanted));
    const box = row.getBoundingClientRect();
    const top = document.elementFromPoint(box.left + 40, box.top + box.height / 2);
    return { visible: getComputedStyle(row).visibility === 'visible', coveredBy: top.closest('#answer-cover') ? 'cover' : 'row' };
  }, text);
}

describe('the hidden answer', () => {
  test('covers the result and every other sign of it until the last step, and the program prints the same', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const folder = mkdtempSync(path.join(tmpdir(), 'arbminim-asks-'));
    const save = await savingTo(page, folder);
    await runAsked(page, EXAMPLE, 1);
    await waitForScreenLine(page, 'arborele de cost minimal 0 3 1 2 ');
    const printed = await screenText(page);
    await runAsked(page, EXAMPLE, 1, { hide: true });
    await waitForScreenLine(page, 'arborele de cost minimal 0 3 1 2 ');
    assert.equal(await screenText(page), printed, 'the program prints what it prints with the answer shown');
    assert.equal(await body(page, 'answer'), 'hidden');
    assert.equal(await body(page, 'step'), '0', 'the steps open at the start');
    // The terminal's accessibility tree holds the result's rows, out of sight.
    await waitUntil(page, "the result is not in the terminal's accessibility tree", () =>
      document.querySelector('#terminal .xterm-accessibility-tree').textContent.includes('arborele de cost minimal 0 3 1 2'));
    for (const line of ['costul este 4', 'arborele de cost minimal 0 3 1 2']) {
      assert.deepEqual(await terminalRow(page, line), { visible: false, coveredBy: 'cover' });
      assert.equal(await inAccessibilityTree(page, line), false, `"${line}" is given to a screen reader`);
    }
    assert.deepEqual(await terminalRow(page, 'nodul de inceput 1'), { visible: true, coveredBy: 'row' });
    assert.ok(await inAccessibilityTree(page, 'nodul de inceput 1'));
    // Nothing else tells the tree before its step: the links' passes, the drawing's name, the trace, the export, the key.
    assert.deepEqual(await page.$$eval('#graph-text td:nth-child(3)', (cells) => cells.map((c) => c.textContent).join('')), '');
    assert.equal(await page.$eval('#picture svg', (svg) => svg.getAttribute('aria-label')),
      'The graph: 4 nodes, 5 links; no tree');
    assert.equal(await page.$eval('#trace', (list) => list.children.length), 0);
    await stepTo(page, 2);
    const markdown = (await save('#export-steps', 'arbminim-steps.md')).toString();
    assert.match(markdown, /## After pass 1/);
    assert.doesNotMatch(markdown, /pass 2|\| 2 \| 2 \| 3 \|/i, 'the export goes no further than the step shown');
    assert.equal(await page.$eval('#trace', (list) => list.children.length), 1);
    assert.equal(await page.$eval('.answer-example', (part) => part.checkVisibility()), false,
      "the key's example, which is this graph's tree");
    assert.ok(await page.$eval('#show-answer', (button) => !button.hidden));
    // The last step shows it all.
    await page.click('#step-last');
    await waitForStep(page, 6);
    assert.equal(await body(page, 'answer'), 'shown');
    assert.deepEqual(await terminalRow(page, 'costul este 4'), { visible: true, coveredBy: 'row' });
    await waitUntil(page, 'the result is not read out', () =>
      document.querySelector('#terminal .xterm-accessibility-tree').checkVisibility() &&
      [...document.querySelectorAll('#terminal .xterm-accessibility-tree > div')].some((row) =>
        row.textContent.startsWith('costul este 4') && getComputedStyle(row).visibility === 'visible'));
    assert.ok(await page.$eval('.answer-example', (part) => part.checkVisibility()));
    assert.ok(await page.$eval('#show-answer', (button) => button.hidden));
    // #show-answer uncovers a run at any step; the box stays ticked.
    await runAsked(page, DISCONNECTED, 1, { hide: true });
    await waitUntil(page, 'no result', () => document.body.dataset.messages.includes('graful nu este conex'));
    assert.deepEqual(await terminalRow(page, 'graful nu este conex'), { visible: false, coveredBy: 'cover' });
    assert.equal(await page.$eval('dd[data-message="graful nu este conex"]', (part) => part.checkVisibility({ visibilityProperty: true })), false);
    await page.click('#show-answer');
    assert.equal(await body(page, 'answer'), 'shown');
    assert.equal(await body(page, 'step'), '0');
    assert.deepEqual(await terminalRow(page, 'costul este 3'), { visible: true, coveredBy: 'row' });
    assert.ok(await page.$eval('#hide-answer', (box) => box.checked));
    rmSync(folder, { recursive: true, force: true });
    await assertCleanAndClose(page);
  });

  // At the last step the answer is shown: each box that hides it, ticked there, hides it again from the start.
  for (const box of ['hide-answer', 'predict', 'fill-table']) {
    test(`#${box} ticked at the last step hides the answer and goes back to the start`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, EXAMPLE, 1);
      await page.click('#step-last');
      await waitForStep(page, 6);
      assert.equal(await body(page, 'answer'), 'shown');
      await page.click(`#${box}`);
      await waitForStep(page, 0);
      assert.equal(await body(page, 'answer'), 'hidden');
      assert.deepEqual(await terminalRow(page, 'costul este 4'), { visible: false, coveredBy: 'cover' });
      assert.ok(await page.$eval('#show-answer', (button) => !button.hidden));
      await assertCleanAndClose(page);
    });
  }
});

// Each guess: the graph, the start, the step asked at, the program's picks at the questions before it (each
// holds the step until answered), the node clicked (0: #guess-none), the verdict and the feedback.
const GUESSES = [
  { name: 'the right pick', graph: EXAMPLE, step: 0, guess: 3, verdict: 'right',
    feedback: 'Right: node 3 joins, at cost 1 through node 1.' },
  { name: 'a tie the rule passes over', graph: TIES, step: 0, guess: 3, verdict: 'tie',
    feedback: 'Node 3 costs 1, as little as node 2, but the program passes over an equal cost: it takes a later node ' +
      'only when it is strictly cheaper, so the lower number stays, and node 2 joins, at cost 1 through node 1.' },
  { name: 'a costlier node', graph: EXAMPLE, step: 0, guess: 2, verdict: 'costlier',
    feedback: 'Node 2’s cheapest link into the tree costs 3 (through node 1), more than node 3’s 1, so node 3 joins, ' +
      'at cost 1 through node 1.' },
  { name: 'a node with no link into the tree', graph: EXAMPLE, step: 0, guess: 4, verdict: 'no-link',
    feedback: 'Node 4 has no link into the tree yet, so it cannot join now; node 3 joins, at cost 1 through node 1.' },
  { name: 'a node in the tree', graph: EXAMPLE, step: 2, picks: [3], guess: 3, verdict: 'in-tree',
    feedback: 'Node 3 is already in the tree; node 2 joins, at cost 1 through node 3.' },
  { name: 'no node can join, while one can', graph: EXAMPLE, step: 2, picks: [3], guess: 0, verdict: 'costlier',
    feedback: 'Not so: a link still leads out of the tree, and node 2 joins, at cost 1 through node 3.' },
  { name: 'no node left to join', graph: DISCONNECTED, step: 4, picks: [3, 2], guess: 0, verdict: 'right',
    feedback: 'Right: no link leads out of the tree, so no node can join and the build ends.' },
  { name: 'a node when none is left', graph: DISCONNECTED, step: 4, picks: [3, 2], guess: 5, verdict: 'no-link',
    feedback: 'Node 5 has no link into the tree yet, so it cannot join now; no node can join: no link leads out of ' +
      'the tree.' },
];

describe('predicting each join', () => {
  for (const guess of GUESSES) {
    test(`${guess.name}: "${guess.verdict}", said, counted, and the steps go on to the program's pick`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, guess.graph, 1, { predict: true });
      assert.equal(await body(page, 'answer'), 'hidden', 'guessing hides the answer');
      const picks = guess.picks ?? [];
      for (const pick of picks) {
        await page.click(`#picture [data-node="${pick}"]`);
        await page.click('#step-forward');
      }
      await waitForStep(page, guess.step);
      assert.ok(await page.$eval('#question', (question) => !question.hidden), 'no question');
      if (guess.guess === 0) {
        await page.click('#guess-none');
      } else {
        // By keyboard: Enter on the node, focused in the drawing.
        await page.$eval(`#picture [data-node="${guess.guess}"]`, (node) => node.focus());
        await page.keyboard.press('Enter');
      }
      await waitForStep(page, guess.step + 1);
      assert.equal(await body(page, 'stepKind'), 'select');
      assert.equal(await body(page, 'verdict'), guess.verdict);
      assert.equal(await page.$eval('#feedback', (feedback) => feedback.textContent), guess.feedback);
      const right = String((guess.verdict === 'right' ? 1 : 0) + picks.length);
      const asked = String(picks.length + 1);
      assert.deepEqual(await page.$eval('#score', (score) => [score.dataset.right, score.dataset.asked, score.textContent,
        score.hidden]), [right, asked, `Right: ${right} of ${asked}`, false]);
      assert.ok(await page.$eval('#question', (question) => question.hidden), 'asked again at the pick');
      await assertCleanAndClose(page);
    });
  }

  test('a click on a node answers; each question is asked once, and none after the last join', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, { predict: true });
    for (const [step, node] of [[0, 3], [2, 2], [4, 4]]) {
      await stepTo(page, step);
      await page.click(`#picture [data-node="${node}"]`);
      await waitForStep(page, step + 1);
      assert.equal(await body(page, 'verdict'), 'right');
    }
    await page.click('#step-forward');
    await waitForStep(page, 6);
    assert.ok(await page.$eval('#question', (question) => question.hidden), 'nothing to ask after the last join');
    assert.equal(await body(page, 'answer'), 'shown');
    await page.click('#step-first');
    await waitForStep(page, 0);
    assert.ok(await page.$eval('#question', (question) => question.hidden), 'asked again');
    assert.deepEqual(await page.$eval('#score', (score) => [score.dataset.right, score.dataset.asked]), ['3', '3']);
    await assertCleanAndClose(page);
  });
});

// Each check: the graph, the text typed, and what #check-result says and carries; step: the step shown after.
const CHECKS = [
  { name: 'the same join order', graph: EXAMPLE, text: '3 2 4', data: { verdict: 'same' },
    said: 'The same join order as the program’s.' },
  { name: 'the same parent list', graph: EXAMPLE, text: '0 3 1 2', data: { verdict: 'same' },
    said: 'The same tree as the program’s.' },
  { name: 'another minimum tree', graph: TIES, text: '0 1 2 3', data: { verdict: 'other-minimum', node: '3' },
    said: 'Another tree of the same cost, 3: also a minimum spanning tree. Equal costs allow it; the program’s tie ' +
      'rule builds a different one. The first node, in the program’s join order, whose parent differs is node 3: ' +
      'your link is 3-2, cost 1; the program’s is 3-1, cost 1.' },
  { name: 'a tie in a join order', graph: TIES, text: '3 2 4', step: 0, data: { verdict: 'differs', pass: '1', reason: 'tie' },
    said: 'Pass 1: node 3 is not the program’s pick: its link costs 1, as little as the cheapest, but a lower-numbered ' +
      'node costs the same, and the program takes a later node only when it is strictly cheaper.' },
  { name: 'a costlier node in a join order', graph: EXAMPLE, text: '2 3 4', step: 0,
    data: { verdict: 'differs', pass: '1', reason: 'costlier' },
    said: 'Pass 1: node 2 is not the program’s pick: its cheapest link into the tree costs 3 (through node 1), and a ' +
      'link out of the tree costs 1.' },
  { name: 'a costlier node at a later pass', graph: EXAMPLE, text: '3 4 2', step: 2,
    data: { verdict: 'differs', pass: '2', reason: 'costlier' },
    said: 'Pass 2: node 4 is not the program’s pick: its cheapest link into the tree costs 4 (through node 3), and a ' +
      'link out of the tree costs 1.' },
  { name: 'a node with no link yet', graph: EXAMPLE, text: '4', step: 0, data: { verdict: 'differs', pass: '1', reason: 'no-link' },
    said: 'Pass 1: node 4 is not the program’s pick: it has no link into the tree yet.' },
  { name: 'a node in the tree in a join order', graph: EXAMPLE, text: '3 1', step: 2,
    data: { verdict: 'differs', pass: '2', reason: 'in-tree' },
    said: 'Pass 2: node 1 is not the program’s pick: it is already in the tree.' },
  { name: 'a join order too short', graph: EXAMPLE, text: '3 2', step: 4, data: { verdict: 'differs', pass: '3', reason: 'missing' },
    said: 'Your order stops before pass 3, but the program goes on joining nodes.' },
  { name: 'a join order past the end', graph: DISCONNECTED, text: '3 2 4', step: 5,
    data: { verdict: 'differs', pass: '3', reason: 'extra' },
    said: 'At pass 3 no link leads out of the tree, so the program’s build ends there; your order goes on.' },
  { name: 'a parent list with a costlier link', graph: EXAMPLE, text: '0 1 1 2', data: { verdict: 'differs', node: '2' },
    said: 'Node 2: your link is 2-1, cost 3; the program’s is 2-3, cost 1.' },
  { name: 'a parent list with a link the graph lacks', graph: EXAMPLE, text: '0 3 1 1', data: { verdict: 'differs', node: '4' },
    said: 'Node 4: the graph has no link 4-1; the program’s is 4-2, cost 2.' },
  { name: 'a parent list that is no tree', graph: EXAMPLE, text: '0 4 1 2', data: { verdict: 'differs', node: '2' },
    said: 'Your links do not form a tree from node 1: from every node reached, the parents must lead to node 1. The ' +
      'first node whose parent differs is node 2; the program’s is 2-3, cost 1.' },
  { name: 'a wrong count', graph: EXAMPLE, text: '0 3 1 2 4', data: { verdict: 'unreadable', unreadable: 'count' },
    said: '5 numbers: a parent list has 4, one for each node, and a join order at most 4, the start node first.' },
  { name: 'a node out of range', graph: EXAMPLE, text: '3 9', data: { verdict: 'unreadable', unreadable: 'range' },
    said: '9 is not a node: the nodes are 1 to 4.' },
  { name: 'a parent out of range', graph: EXAMPLE, text: '0 3 1 5', data: { verdict: 'unreadable', unreadable: 'range' },
    said: '5 is neither 0 nor a node: the nodes are 1 to 4.' },
  { name: 'not numbers', graph: EXAMPLE, text: '3, two', data: { verdict: 'unreadable', unreadable: 'not-number' },
    said: 'Only nodes, as numbers or letters, separated by blanks, can be checked.' },
];

describe('checking my work', () => {
  test('#check is disabled until the steps come', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    assert.deepEqual(await page.$$eval('#check, #check-text', (parts) => parts.map((part) => part.disabled)), [true, true]);
    await assertCleanAndClose(page);
  });

  for (const check of CHECKS) {
    test(`${check.name}: "${check.data.verdict}"${check.data.reason ? `, ${check.data.reason}` : ''}`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, check.graph, 1, { hide: true });
      await stepTo(page, 1);
      await page.type('#check-text', check.text);
      await page.keyboard.press('Enter');
      await waitUntil(page, 'no verdict', () => document.getElementById('check-result').dataset.verdict !== undefined);
      const result = await page.$eval('#check-result', (part) => ({ data: { ...part.dataset }, said: part.textContent }));
      assert.deepEqual(result, { data: check.data, said: check.said });
      assert.equal(await body(page, 'step'), String(check.step ?? 1), 'the step of the difference');
      await assertCleanAndClose(page);
    });
  }
});

// Opens an address of the site in a fresh page, with the page's errors and outside requests collected.
async function openAddress(address, base = siteUrl) {
  const page = await openPage(base);
  await waitForPrompt(page);
  await page.goto('about:blank');
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

function note(page) {
  return page.$eval('#share-note', (part) => ({ reason: part.dataset.reason, said: part.textContent }));
}

// A graph whose text is no text area's: CR LF line ends, a tab, and a byte that is not UTF-8 after the last record.
const EXACT_BYTES = Buffer.from('4 5\r\n1 2 3\r\n1 3 1\t\r\n2 3 1\r\n3 4 4\r\n2 4 2\r\n\xff\r\n', 'latin1');

describe('a link that carries the graph', () => {
  for (const where of ['from disk', 'from a web server']) {
    test(`made and opened ${where}, it gives the graph's bytes, the start node, the step and the boxes`, async () => {
      const server = where === 'from disk' ? null : await serveSite();
      const base = server?.url ?? siteUrl;
      const folder = mkdtempSync(path.join(tmpdir(), 'arbminim-asks-'));
      writeFileSync(path.join(folder, 'graph.txt'), EXACT_BYTES);
      try {
        const page = await openPage(base);
        await waitForPrompt(page);
        assert.equal(await page.$eval('#share-link', (field) => field.readOnly), true);
        await page.click('#hide-answer');
        await (await page.$('#file')).uploadFile(path.join(folder, 'graph.txt'));
        // The box shows the file once its run has started: the example's prompt is not the file's.
        await waitUntil(page, 'the file was not loaded', () => document.getElementById('arbminim-txt').value.includes('\t'));
        await waitForPrompt(page);
        await page.focus('#terminal textarea');
        await typeLine(page, '2');
        await waitUntil(page, 'no steps', () => document.body.dataset.steps !== undefined);
        await stepTo(page, 3);
        await page.click('#share');
        const link = await page.$eval('#share-link', (field) => field.value);
        assert.ok(link.startsWith(`${base}index.html#arbminim=1&`), link);
        await assertCleanAndClose(page);
        const opened = await openAddress(link, base);
        await waitUntil(opened, 'no steps', () => document.body.dataset.step !== undefined);
        assert.equal(await body(opened, 'step'), '3');
        assert.equal(await body(opened, 'answer'), 'hidden');
        assert.deepEqual(await opened.$$eval('#hide-answer, #predict', (boxes) => boxes.map((box) => box.checked)),
          [true, false]);
        // The start node is given at the prompt.
        await screenTextMatching(opened, /^ok\nnodul de inceput 2\n/);
        const save = await savingTo(opened, folder);
        assert.deepEqual(await save('#export-graph', 'arbminim.txt'), EXACT_BYTES, "the graph's bytes, exactly");
        await assertCleanAndClose(opened);
      } finally {
        rmSync(folder, { recursive: true, force: true });
        server?.close();
      }
    });
  }

  test('made in prediction mode, it opens asking for each join', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, { predict: true });
    await page.click('#share');
    const link = await page.$eval('#share-link', (field) => field.value);
    await assertCleanAndClose(page);
    const opened = await openAddress(link);
    await waitUntil(opened, 'no steps', () => document.body.dataset.step !== undefined);
    assert.deepEqual(await opened.$$eval('#hide-answer, #predict', (boxes) => boxes.map((box) => box.checked)),
      [false, true], '#hide-answer and #predict as the link opens');
    const asked = () => opened.$eval('#question', (question) =>
      (question.checkVisibility() ? question.innerText.replace(/\s+/g, ' ') : ''));
    for (const [step, node] of [[0, 3], [2, 2], [4, 4]]) {
      await stepTo(opened, step);
      assert.equal(await asked(), 'Which node joins the tree next? Type its number and Enter, or click it in the ' +
        'drawing, or No node can join', `the question at step ${step}`);
      await opened.click(`#picture [data-node="${node}"]`);
      await waitUntil(opened, `no feedback on node ${node}`, (n) =>
        document.getElementById('feedback').textContent.startsWith(`Right: node ${n} joins`), node);
      assert.equal(await asked(), '', `asked again once node ${node} is given`);
    }
    await assertCleanAndClose(opened);
  });

  // A link's fragment, as the page writes it.
  const fragmentOf = (text, start, step) => `arbminim=1&s=${start}&t=${step}&h=0&p=0&n=${Buffer.byteLength(text)}&g=` +
    Buffer.from(text).toString('base64url');
  const PASTED = [
    { name: "this page's link", fragment: fragmentOf(TIES, 2, 3), start: '2', step: '3', reason: undefined, said: '' },
    { name: 'a link whose start node is not a node of its graph', fragment: fragmentOf(EXAMPLE, 9, 3), start: null,
      reason: 'no-such-start',
      said: 'The link’s start node, 9, is not a node of this graph (1 to 4): type a start node, or click one.' },
    { name: "another page's fragment", fragment: 'section-2', start: null, reason: 'foreign',
      said: 'The part of the address after # is not a link of this page, so the page opens as it does without one.' },
  ];
  for (const { name, fragment, start, step, reason, said } of PASTED) {
    test(`${name}, pasted into the open page, is taken at once`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await page.evaluate((text) => {
        location.hash = text;
      }, fragment);
      if (start) {
        await waitUntil(page, 'the link did not run', () => document.getElementById('arbminim-txt').value.startsWith('4 6\n') &&
          document.body.dataset.step !== undefined);
        await screenTextMatching(page, new RegExp(`^ok\nnodul de inceput ${start}\n`));
        assert.equal(await body(page, 'step'), step);
      } else {
        await waitUntil(page, 'the note says nothing', (reason) => document.getElementById('share-note').dataset.reason === reason,
          reason);
        // Nothing is typed for the program: it still asks for its start node.
        await assertScreen(page, ['ok', 'nodul de inceput ']);
        assert.equal(await body(page, 'waitsFor'), 'start-node');
      }
      assert.deepEqual(await note(page), reason ? { reason, said } : { said });
      await assertCleanAndClose(page);
    });
  }

  test('a graph over 8 KB of text gives no link, and the note says why', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runWithGraph(page, `${EXAMPLE}${' '.repeat(8200)}\n`);
    await page.click('#share');
    assert.equal(await page.$eval('#share-link', (field) => field.value), '');
    assert.deepEqual(await note(page), { reason: 'too-big',
      said: 'The graph’s text has 8235 bytes, more than a link carries (8192): share the file instead.' });
    await assertCleanAndClose(page);
  });

  const FRAGMENTS = [
    { name: 'a damaged link', fragment: 'arbminim=1&t=0&h=0&p=0&n=34&g=NCA1CjEgMiAzCjEgMyAx', reason: 'damaged',
      said: 'The link to a graph is damaged (cut short or changed), so the page opens as it does without one.' },
    { name: 'a link with a wrong field', fragment: 'arbminim=1&t=x&n=4&g=NCA1Cg', reason: 'damaged',
      said: 'The link to a graph is damaged (cut short or changed), so the page opens as it does without one.' },
    { name: "another page's fragment", fragment: 'section-2', reason: 'foreign',
      said: 'The part of the address after # is not a link of this page, so the page opens as it does without one.' },
  ];
  for (const { name, fragment, reason, said } of FRAGMENTS) {
    test(`${name} leaves the page as it opens without one, and says why`, async () => {
      const page = await openAddress(`${siteUrl}index.html#${fragment}`);
      await waitForPrompt(page);
      assert.deepEqual(await note(page), { reason, said });
      assert.equal(await page.$eval('#arbminim-txt', (area) => area.value), EXAMPLE);
      assert.deepEqual(await page.$$eval('#hide-answer, #predict', (boxes) => boxes.map((box) => box.checked)),
        [false, false]);
      await typeLine(page, '1');
      await waitUntil(page, 'no steps', () => document.body.dataset.step !== undefined);
      assert.equal(await body(page, 'step'), '6', 'the steps open at the last, as they do without a link');
      await assertCleanAndClose(page);
    });
  }
});

// The sentences of every step of the run shown, from the first.
async function stepSentences(page) {
  await page.click('#step-first');
  await waitForStep(page, 0);
  const count = Number(await body(page, 'steps'));
  const sentences = [];
  for (let step = 0; step < count; step++) {
    await stepTo(page, step);
    sentences.push(await page.$eval('#step-text', (part) => part.textContent));
  }
  return sentences;
}

describe('fresh exercises', () => {
  test('each is connected, of 5 to 8 nodes and small costs, run from node 1 with guesses, and holds the cases ' +
    'where students go wrong; its seed makes it again', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const made = [];
    for (let round = 0; round < 5; round++) {
      const before = await body(page, 'seed');
      await page.click('#new-exercise');
      await waitUntil(page, 'no new exercise', (seed) => document.body.dataset.seed !== seed &&
        document.body.dataset.step !== undefined, before);
      const seed = await body(page, 'seed');
      assert.deepEqual([await body(page, 'step'), await body(page, 'answer')], ['0', 'hidden'], `seed ${seed}`);
      assert.ok(await page.$eval('#predict', (box) => box.checked));
      await screenTextMatching(page, /^ok\nnodul de inceput 1\n/);
      const nodes = await page.$$eval('#picture [data-node]', (parts) => parts.length);
      assert.ok(nodes >= 5 && nodes <= 8, `seed ${seed}: ${nodes} nodes`);
      const costs = await page.$$eval('#graph-text tbody td:nth-child(2)', (cells) => cells.map((c) => Number(c.textContent)));
      assert.ok(costs.every((cost) => Number.isInteger(cost) && cost >= 1 && cost <= 9), `seed ${seed}: costs ${costs}`);
      // The questions hold the steps until answered: the answer shown ends them.
      await page.click('#show-answer');
      const sentences = (await stepSentences(page)).join('\n');
      // The result line comes last, after any word that the graph is not connected.
      const printed = await screenTextMatching(page, /\narborele de cost minimal /);
      assert.doesNotMatch(printed, /graful nu este conex/, `seed ${seed} is not connected`);
      assert.match(sentences, /: the lower number is taken\./, `seed ${seed}: no tie at a pick`);
      assert.match(sentences, /now links through node \d+ at cost -?\d+ instead of/, `seed ${seed}: no node re-pointed`);
      assert.match(sentences, /keeps node \d+: through node \d+ it costs the same/, `seed ${seed}: no node kept`);
      made.push({ seed, text: await page.$eval('#arbminim-txt', (area) => area.value) });
    }
    assert.equal(new Set(made.map((exercise) => exercise.text)).size, made.length, 'the same graph twice');
    await assertCleanAndClose(page);
    const again = await openAddress(`${siteUrl}index.html#arbminim=1&x=${made[0].seed}`);
    await waitUntil(again, 'no exercise from the seed', () => document.body.dataset.step !== undefined);
    assert.equal(await again.$eval('#arbminim-txt', (area) => area.value), made[0].text);
    assert.equal(await body(again, 'seed'), made[0].seed);
    await assertCleanAndClose(again);
  });
});

describe('the questions for every person', () => {
  // Each state of the questions, reached in turn in one page served over HTTP (axe-core reads its style sheets).
  const STATES = [
    { name: 'a question', reach: (page) => runAsked(page, EXAMPLE, 1, { predict: true }) },
    { name: 'a verdict', reach: (page) => page.click('#guess-none') },
    { name: 'a check', reach: async (page) => {
      await page.type('#check-text', '3 4');
      await page.click('#check');
    } },
    { name: 'a link', reach: (page) => page.click('#share') },
    { name: 'the answer shown', reach: (page) => page.click('#show-answer') },
    { name: 'a graph too big for a link', reach: async (page) => {
      await runWithGraph(page, `${EXAMPLE}${' '.repeat(8200)}\n`);
      await page.click('#share');
    } },
    { name: 'in Romanian, with a question and a verdict', reach: async (page) => {
      await page.select('#language', 'ro');
      await runAsked(page, TIES, 1, { predict: true });
      await page.click('#picture [data-node="4"]');
    } },
  ];

  test('axe-core finds nothing in any state of the questions', async () => {
    const server = await serveSite();
    try {
      const page = await openPage(server.url, { language: 'en-GB' });
      await waitForPrompt(page);
      const found = {};
      for (const state of STATES) {
        await state.reach(page);
        found[state.name] = await axeViolations(page);
      }
      assert.deepEqual(found, Object.fromEntries(STATES.map((state) => [state.name, []])));
      assert.equal(await page.$eval('#feedback', (part) => part.textContent),
        'Nodul 4 costă 1, cât nodul 2, dar programul trece peste un cost egal: ia un nod mai târziu doar când este ' +
        'strict mai ieftin, deci rămâne numărul cel mai mic, și intră nodul 2, cu costul 1 prin nodul 1.');
      await assertCleanAndClose(page);
    } finally {
      server.close();
    }
  });
});
