// The questions that hold the step, opened from disk in headless Chromium and used as a
// student would: Prim's table filled in at each join and judged against the program's own,
// in practice and in test mode; every way past an open question tried; a guess typed;
// the question beside the drawing; and the projector's keys wherever the focus is.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  EXAMPLE_TABLES, assertCleanAndClose, axeViolations, closeLeftPages, openPage, runWithGraph, serveSite, siteUrl,
  startBrowser, stopBrowser, typeLine, waitForPrompt, waitUntil,
} from './web_browser.mjs';

before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

const EXAMPLE = '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n';
const EIGHT = '8 12\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n4 5 2\n5 6 1\n6 7 3\n7 8 2\n1 8 4\n3 6 2\n2 7 3\n';

function body(page, key) {
  return page.evaluate((k) => document.body.dataset[k], key);
}

function waitForStep(page, step) {
  return waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === s, String(step));
}

// Runs a graph from a start node with the boxes given ticked (the others unticked), and waits for its steps.
async function runAsked(page, graph, start, boxes = {}) {
  for (const id of ['hide-answer', 'predict', 'fill-table', 'fill-changed', 'fill-test']) {
    if ((await page.$eval(`#${id}`, (box) => box.checked)) !== Boolean(boxes[id])) {
      await page.click(`#${id}`);
    }
  }
  await runWithGraph(page, graph);
  await typeLine(page, String(start));
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

// Fills in the table asked, by keyboard from the cell that has the focus: each text typed
// (a box ticked with Space) and Enter, which goes to the next cell, and on the last checks.
async function fillIn(page, values) {
  await waitUntil(page, 'no table asked', () => document.body.dataset.asking === 'table');
  const order = await page.$$eval('#prim-table input', (inputs) => inputs.map((i) => `${i.dataset.node}:${i.dataset.column}`));
  assert.deepEqual(order, Object.keys(values), 'the cells asked, in order');
  for (const key of order) {
    const focused = await page.evaluate(() => `${document.activeElement.dataset.node}:${document.activeElement.dataset.column}`);
    assert.equal(focused, key, 'the focus on the next cell');
    if (values[key] === true) {
      await page.keyboard.press('Space');
    } else if (values[key] !== false) {
      await page.keyboard.type(values[key]);
    }
    await page.keyboard.press('Enter');
  }
}

// The inputs of #prim-table, by `${node}:${column}`: their value and verdict.
function tableInputs(page) {
  return page.$$eval('#prim-table input', (inputs) => Object.fromEntries(inputs.map((i) =>
    [`${i.dataset.node}:${i.dataset.column}`, [i.type === 'checkbox' ? i.checked : i.value, i.dataset.verdict ?? null]])));
}

const dataOf = (page, id) => page.$eval(`#${id}`, (part) => ({ ...part.dataset }));

// Each check of the first pass of the example from node 1: what is typed over the program's
// values, the cells judged wrong, and the first wrong cell's data.
const CHECKS = [
  { name: 'every cell right, with the other ways of writing none and blanks around', typed: { '2:parent': '-', '4:cost': ' 4 ' },
    wrong: [], first: {} },
  { name: "the joined node's row", typed: { '3:nearest': '1', '3:parent': '0' }, wrong: ['3:nearest', '3:parent'],
    first: { rule: 'joined', node: '3', column: 'nearest', pass: '1' } },
  { name: 'an unreadable cell', typed: { '2:cost': 'one', '4:nearest': '3' }, wrong: ['2:cost'],
    first: { rule: 'unreadable', node: '2', column: 'cost', pass: '1' } },
  { name: 'a node not ticked as joined', typed: { '3:in-tree': false }, wrong: ['3:in-tree'],
    first: { rule: 'joined', node: '3', column: 'in-tree', pass: '1' } },
];

describe('the table filled in, in practice', () => {
  for (const check of CHECKS) {
    test(`${check.name}: each cell judged, the wrong put right, scored, and the steps go on to the join`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, EXAMPLE, 1, { 'fill-table': true });
      assert.equal(await body(page, 'answer'), 'hidden', 'filling in hides the answer');
      assert.equal(await body(page, 'step'), '0');
      await page.click('#step-forward');
      await waitForStep(page, 1);
      // The cells not asked show the table as the step before left it.
      assert.equal(await page.$eval('#prim-table tbody tr:first-child', (row) => row.innerText.replace(/\s+/g, ' ').trim()),
        '1 yes - - 0');
      const values = { ...EXAMPLE_TABLES[1], ...check.typed };
      await fillIn(page, values);
      await waitForStep(page, 2);
      const judged = await tableInputs(page);
      for (const [key, value] of Object.entries(EXAMPLE_TABLES[1])) {
        const wrong = check.wrong.includes(key);
        assert.deepEqual(judged[key], [wrong ? value : values[key], wrong ? 'wrong' : 'right'], key);
      }
      assert.equal(await page.$$eval('#prim-table td.put-right', (cells) => cells.length), check.wrong.length);
      assert.deepEqual(await dataOf(page, 'table-feedback'), check.first);
      assert.notEqual(await page.$eval('#table-feedback', (part) => part.textContent), '');
      assert.deepEqual(await dataOf(page, 'table-score'),
        { right: String(12 - check.wrong.length), asked: '12' });
      await assertCleanAndClose(page);
    });
  }

  test('only the cells the step changes, when asked so', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, { 'fill-table': true, 'fill-changed': true });
    await page.click('#step-forward');
    const changed = ['2:nearest', '2:cost', '3:in-tree', '3:nearest', '3:cost', '3:parent', '4:nearest', '4:cost'];
    await fillIn(page, Object.fromEntries(changed.map((key) => [key, EXAMPLE_TABLES[1][key]])));
    await waitForStep(page, 2);
    assert.deepEqual(await dataOf(page, 'table-score'), { right: '8', asked: '8' });
    await assertCleanAndClose(page);
  });
});

describe('the table filled in, in test mode', () => {
  test('each pass taken unjudged, all judged once submitted, stepped through with the wrong cells marked, once a run',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, EXAMPLE, 1, { 'fill-table': true, 'fill-test': true });
      await page.click('#step-forward');
      await fillIn(page, EXAMPLE_TABLES[1]);
      await waitForStep(page, 2);
      assert.deepEqual(Object.values(await tableInputs(page)).map(([, verdict]) => verdict), Array(12).fill(null),
        'nothing judged');
      assert.equal(await page.$eval('#table-score', (part) => part.hidden), true);
      await page.click('#step-forward');
      // Pass 2: node 4 keeps its cost of 4, where the program re-points it through node 2.
      await fillIn(page, { ...EXAMPLE_TABLES[3], '4:nearest': '3', '4:cost': '4' });
      await waitForStep(page, 4);
      assert.equal(await page.$eval('#submit-work', (button) => button.hidden), true, 'a pass is left');
      await page.click('#step-forward');
      await fillIn(page, EXAMPLE_TABLES[5]);
      await waitForStep(page, 6);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'submit-work');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'table-feedback');
      assert.deepEqual(await dataOf(page, 'table-score'), { right: '22', asked: '24' });
      assert.deepEqual(await dataOf(page, 'table-feedback'), { rule: 'repointed', node: '4', column: 'nearest', pass: '2' });
      assert.equal(await page.$eval('#submit-work', (button) => button.hidden), true, 'submitted twice');
      await page.click('#step-back');
      await page.click('#step-back');
      await waitForStep(page, 4);
      const marked = await tableInputs(page);
      assert.deepEqual([marked['4:nearest'], marked['4:cost'], marked['2:parent']],
        [['2', 'wrong'], ['2', 'wrong'], ['3', 'right']]);
      await page.click('#step-back');
      await waitForStep(page, 3);
      assert.equal(await body(page, 'asking'), undefined, 'asked again');
      // A new exercise: another graph, asked again from its start.
      const seed = await body(page, 'seed');
      await page.click('#new-exercise');
      await waitUntil(page, 'no new exercise', (s) => document.body.dataset.seed !== s && document.body.dataset.asking, seed);
      assert.ok(await page.$eval('#fill-table', (box) => box.checked));
      assert.equal(await page.$eval('#table-score', (part) => part.hidden), true);
      await assertCleanAndClose(page);
    });
});

describe('a question holds the step', () => {
  test('no way forward passes it, going back asks nothing answered again, and Show the answer ends the questions',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await runAsked(page, EXAMPLE, 1, { predict: true });
      const held = () => page.$$eval('#step-forward, #step-last, #step-play', (buttons) =>
        buttons.map((button) => `${button.disabled} ${button.title}`));
      assert.deepEqual(await held(), Array(3).fill('true Answer the question first'));
      // The step bar's keys, the projector's keys, and check-my-work's jump to pass 2.
      await page.focus('#step-first');
      for (const key of ['ArrowRight', 'End']) {
        await page.keyboard.press(key);
      }
      await page.type('#check-text', '3 4');
      await page.keyboard.press('Enter');
      await waitUntil(page, 'no check', () => document.getElementById('check-result').dataset.verdict === 'differs');
      await page.click('#present');
      for (const key of ['PageDown', 'ArrowRight', ' ']) {
        await page.keyboard.press(key);
      }
      await page.keyboard.press('Escape');
      assert.deepEqual([await body(page, 'step'), await body(page, 'asking')], ['0', 'guess']);
      await page.click('#picture [data-node="3"]');
      await waitForStep(page, 1);
      assert.deepEqual(await dataOf(page, 'score'), { right: '1', asked: '1' });
      // Back, and on again: the question answered is not asked again, and scores once.
      await page.click('#step-back');
      await waitForStep(page, 0);
      assert.equal(await body(page, 'asking'), undefined);
      await page.click('#picture [data-node="3"]');
      await page.click('#step-forward');
      await page.click('#step-forward');
      await waitForStep(page, 2);
      assert.equal(await body(page, 'asking'), 'guess');
      assert.deepEqual(await dataOf(page, 'score'), { right: '1', asked: '1' });
      // Play stops at nothing past it: Play is disabled; a mode unticked and ticked asks the answered one no more.
      await page.click('#predict');
      await page.click('#predict');
      await waitForStep(page, 0);
      assert.equal(await body(page, 'asking'), undefined);
      await page.click('#step-play');
      await waitForStep(page, 2);
      assert.equal(await body(page, 'asking'), 'guess');
      await page.click('#show-answer');
      assert.equal(await body(page, 'asking'), undefined);
      assert.match(await page.$eval('#score', (part) => part.textContent), /^Right: 1 of 1\. The answer was shown: nothing more is asked or scored\.$/);
      await page.click('#step-last');
      await waitForStep(page, 6);
      await page.click('#predict');
      await page.click('#predict');
      await page.click('#step-forward');
      await page.click('#step-forward');
      await waitForStep(page, 2);
      assert.deepEqual([await body(page, 'asking'), (await dataOf(page, 'score')).asked], [undefined, '1']);
      await assertCleanAndClose(page);
    });

  test("a link's step stops at the first question", async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const fragment = `arbminim=1&s=1&t=4&h=0&p=0&f=1&n=${EXAMPLE.length}&g=${Buffer.from(EXAMPLE).toString('base64url')}`;
    await page.goto('about:blank');
    await page.goto(`${siteUrl}index.html#${fragment}`, { waitUntil: 'load' });
    await waitUntil(page, 'no steps', () => document.body.dataset.step !== undefined);
    assert.deepEqual([await body(page, 'step'), await body(page, 'asking')], ['1', 'table']);
    assert.ok(await page.$eval('#fill-table', (box) => box.checked));
    await assertCleanAndClose(page);
  });
});

describe('answers by keyboard', () => {
  test("a guess typed into the question is the guess's; the program still waits for its key", async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, { predict: true });
    await waitUntil(page, 'the question has not the focus', () => document.activeElement.id === 'guess-text');
    // Neither a node nor a letter of one of the graph's four.
    for (const text of ['x', 'E', '5']) {
      await typeLine(page, text);
      assert.equal(await page.$eval('#feedback', (part) => part.textContent),
        'Type a node, 1 to 4, or 0 if no node can join.');
    }
    assert.equal(await body(page, 'asking'), 'guess');
    await typeLine(page, '2');
    await waitUntil(page, 'no verdict', () => document.body.dataset.verdict === 'costlier');
    assert.deepEqual([await body(page, 'step'), await body(page, 'waitsFor'), await body(page, 'state')],
      ['1', 'key', 'running']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'step-forward');
    await assertCleanAndClose(page);
  });
});

const HALL = { width: 1024, height: 768 };

describe('on the projector', () => {
  test("the clicker's keys step and blank with the focus on the terminal strip, and Escape leaves", async () => {
    const page = await openPage(undefined, { viewport: HALL });
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, {});
    await page.click('#step-first');
    await page.click('#present');
    await page.focus('#terminal textarea');
    for (const [key, step, blank] of [['PageDown', '1'], [' ', '2'], ['ArrowRight', '3'], ['PageUp', '2'],
      ['ArrowLeft', '1'], ['b', '1', '1'], ['b', '1'], ['.', '1', '1'], ['.', '1']]) {
      await page.keyboard.press(key);
      assert.deepEqual([await body(page, 'step'), await body(page, 'blank')], [step, blank], `after ${key}`);
    }
    await page.keyboard.press('Escape');
    assert.deepEqual([await body(page, 'present'), await body(page, 'state')], [undefined, 'running']);
    await assertCleanAndClose(page);
  });

  test('the question, its feedback and the table are shown at the mode\'s sizes; typing in them types', async () => {
    const page = await openPage(undefined, { viewport: HALL });
    await waitForPrompt(page);
    await runAsked(page, EXAMPLE, 1, { predict: true, 'fill-table': true });
    await page.click('#present');
    await page.focus('#guess-text');
    await page.keyboard.type('b3');
    assert.equal(await body(page, 'blank'), undefined, 'b typed blanks nothing');
    await page.keyboard.press('PageDown');
    assert.equal(await body(page, 'step'), '0');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await typeLine(page, '3');
    await waitUntil(page, 'no table', () => document.body.dataset.asking === 'table');
    const sizes = await page.evaluate(() => ['feedback', 'question', 'check-table'].map((id) => {
      const part = document.getElementById(id);
      const box = part.getBoundingClientRect();
      return { id, size: parseFloat(getComputedStyle(part).fontSize), inView: box.bottom <= innerHeight,
        shown: part.checkVisibility() || part.hidden };
    }));
    for (const size of sizes) {
      assert.ok(size.size >= 20 && size.inView && size.shown, JSON.stringify(size));
    }
    assert.ok(await page.$eval('#prim-table input', (input) => input.checkVisibility()));
    await page.keyboard.press('Escape');
    await assertCleanAndClose(page);
  });

  test('leaving it never throws, with the answer hidden after a wrong start node', async () => {
    const page = await openPage(undefined, { viewport: HALL });
    await waitForPrompt(page);
    await page.click('#hide-answer');
    await runWithGraph(page, EXAMPLE);
    await typeLine(page, '9');
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    for (let round = 0; round < 2; round++) {
      await page.click('#present');
      await waitUntil(page, 'the terminal does not shrink', () => window.term.rows <= 5);
      await page.keyboard.press('Escape');
      await waitUntil(page, 'the terminal does not grow back', () => window.term.rows > 5);
    }
    await waitUntil(page, 'the cover is not placed', () => !document.getElementById('answer-cover').hidden);
    await assertCleanAndClose(page);
  });
});

describe('where the question stands', () => {
  for (const viewport of [{ width: 1280, height: 800 }, HALL]) {
    test(`at ${viewport.width}x${viewport.height}, the question, its feedback and scores, the drawing and the table in view together`,
      async () => {
        const page = await openPage(undefined, { viewport });
        await waitForPrompt(page);
        await runAsked(page, EIGHT, 1, { predict: true, 'fill-table': true });
        const outOfView = (ids) => page.evaluate((list) => list.filter((id) => {
          const box = document.getElementById(id).getBoundingClientRect();
          return !(box.width > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth);
        }), ids);
        assert.deepEqual(await outOfView(['question', 'score', 'picture', 'prim-table']), [], 'at the guess');
        await typeLine(page, '3');
        await waitUntil(page, 'no table', () => document.body.dataset.asking === 'table');
        await page.click('#check-table');
        // The guess at the join, whose sentence is the longest.
        await waitUntil(page, 'no guess at the join', () => document.body.dataset.asking === 'guess');
        assert.deepEqual(await outOfView(['question', 'feedback', 'score', 'table-feedback', 'table-score', 'step-text',
          'picture', 'prim-table']), [], 'at the guess after the table');
        await page.click('#picture [data-node="2"]');
        await waitUntil(page, 'no second table', () => document.body.dataset.asking === 'table');
        assert.deepEqual(await outOfView(['feedback', 'score', 'table-question', 'check-table', 'table-feedback', 'table-score',
          'picture', 'prim-table']), [], 'at the table');
        assert.equal(await page.evaluate(() => document.activeElement.dataset.column), 'in-tree');
        await assertCleanAndClose(page);
      });
  }
});

describe('the questions for every person', () => {
  // Each new state, reached in turn in one page served over HTTP (axe-core reads its style sheets).
  const STATES = [
    { name: 'a table asked', reach: async (page) => {
      await runAsked(page, EXAMPLE, 1, { predict: true, 'fill-table': true });
      await typeLine(page, 'x');
      await typeLine(page, '3');
      await waitUntil(page, 'no table', () => document.body.dataset.asking === 'table');
    } },
    { name: 'a table checked', reach: (page) => page.click('#check-table') },
    { name: 'the questions over', reach: (page) => page.click('#show-answer') },
    { name: 'a test submitted', reach: async (page) => {
      await runAsked(page, EXAMPLE, 1, { 'fill-table': true, 'fill-test': true });
      for (let pass = 0; pass < 3; pass++) {
        await page.click('#step-forward');
        await waitUntil(page, 'no table', () => document.body.dataset.asking === 'table');
        await page.click('#check-table');
      }
      await page.click('#submit-work');
    } },
    { name: 'the projector with a question', reach: async (page) => {
      await runAsked(page, EXAMPLE, 1, { predict: true, 'fill-table': true });
      await page.click('#present');
    } },
  ];

  test('axe-core finds nothing in any new state, in English and in Romanian', async () => {
    const server = await serveSite();
    try {
      for (const language of ['en-GB', 'ro-RO']) {
        const page = await openPage(server.url, { language });
        await waitForPrompt(page);
        const found = {};
        for (const state of STATES) {
          await state.reach(page);
          found[state.name] = await axeViolations(page);
        }
        assert.deepEqual(found, Object.fromEntries(STATES.map((state) => [state.name, []])), language);
        await page.keyboard.press('Escape');
        await assertCleanAndClose(page);
      }
    } finally {
      server.close();
    }
  });
});
