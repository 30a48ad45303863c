// The page that asks, opened from disk in headless Chromium and used as a student
// would: the answer hidden until its step, a guess of each join judged against the
// program's own pick, a join order or a parent list checked, a link that carries the
// graph, and fresh exercises screened by the program's own build.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, openPage, runWithGraph, savingTo, screenText, siteUrl, startBrowser, stopBrowser, typeLine,
  waitForPrompt, waitUntil,
} from './web_browser.mjs';

before(startBrowser);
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

// Steps forward with the step bar until step index is shown.
async function stepTo(page, index) {
  while (Number(await body(page, 'step')) < index) {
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

// The terminal's row that shows a text: whether it can be seen, and what is on top of its middle.
function terminalRow(page, text) {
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
    await waitUntil(page, 'no result', () => window.term.buffer.active.getLine(3)?.translateToString(true).startsWith('arb'));
    const printed = await screenText(page);
    await runAsked(page, EXAMPLE, 1, { hide: true });
    await waitUntil(page, 'no result', () => window.term.buffer.active.getLine(3)?.translateToString(true).startsWith('arb'));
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
});

// Each guess: the graph, the start, the step asked at, the node clicked (0: #guess-none), the verdict and the feedback.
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
  { name: 'a node in the tree', graph: EXAMPLE, step: 2, guess: 3, verdict: 'in-tree',
    feedback: 'Node 3 is already in the tree; node 2 joins, at cost 1 through node 3.' },
  { name: 'no node can join, while one can', graph: EXAMPLE, step: 2, guess: 0, verdict: 'costlier',
    feedback: 'Not so: a link still leads out of the tree, and node 2 joins, at cost 1 through node 3.' },
  { name: 'no node left to join', graph: DISCONNECTED, step: 4, guess: 0, verdict: 'right',
    feedback: 'Right: no link leads out of the tree, so no node can join and the build ends.' },
  { name: 'a node when none is left', graph: DISCONNECTED, step: 4, guess: 5, verdict: 'no-link',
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
      await stepTo(page, guess.step);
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
      const right = guess.verdict === 'right' ? '1' : '0';
      assert.deepEqual(await page.$eval('#score', (score) => [score.dataset.right, score.dataset.asked, score.textContent,
        score.hidden]), [right, '1', `Right: ${right} of 1`, false]);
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
  { name: 'another minimum tree', graph: TIES, text: '0 1 2 3', data: { verdict: 'other-minimum' },
    said: 'Another tree of the same cost, 3: also a minimum spanning tree. Equal costs allow it; the program’s tie ' +
      'rule builds a different one.' },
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
    said: '5 numbers: a parent list has 4, one for each node, and a join order fewer.' },
  { name: 'a node out of range', graph: EXAMPLE, text: '3 9', data: { verdict: 'unreadable', unreadable: 'range' },
    said: '9 is not a node: the nodes are 1 to 4.' },
  { name: 'a parent out of range', graph: EXAMPLE, text: '0 3 1 5', data: { verdict: 'unreadable', unreadable: 'range' },
    said: '5 is neither 0 nor a node: the nodes are 1 to 4.' },
  { name: 'not numbers', graph: EXAMPLE, text: '3, two', data: { verdict: 'unreadable', unreadable: 'not-number' },
    said: 'Only whole numbers, separated by blanks, can be checked.' },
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
