// The web page, opened from disk in headless Chromium and used as a person would:
// keys typed into its terminal, the terminal's screen read back cell by cell,
// the picture read from the page. Any page error, and any request for something
// outside the site's folder, fails the test.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
// Screenshots of the example, its steps and a complete graph go to the screenshots
// folder (web_browser.mjs).
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, assertScreen, closeLeftPages, control, exitStatus, openPage, runWithGraph, savingTo, screen,
  screenshots, serveSite, startBrowser, stopBrowser, typeLine, waitForPrompt, waitForScreenLine, waitForState,
  waitUntil,
} from './web_browser.mjs';

import { seededRandom } from './random_graphs.mjs';


before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

// The drawn links, as "x-y", and those of the tree.
function drawnLinks(page) {
  return page.evaluate(() => {
    const all = [...document.querySelectorAll('#picture [data-link]')];
    return {
      links: all.map((link) => link.dataset.link).sort(),
      tree: all.filter((link) => link.hasAttribute('data-tree')).map((link) => link.dataset.link).sort(),
    };
  });
}

async function saveScreenshot(page, name) {
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: path.join(screenshots, name) });
}

const EXAMPLE_RESULT = ['ok', 'nodul de inceput 1', 'costul este 4', 'arborele de cost minimal 0 3 1 2 '];

describe('the web page', () => {
  test('runs the example from 1 exactly as a terminal shows it, and draws its tree', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    assert.deepEqual(await screen(page), { lines: ['ok', 'nodul de inceput '], cursor: [17, 1] });
    await typeLine(page, '1');
    await waitForScreenLine(page, EXAMPLE_RESULT[3]);
    // The result is printed and the picture drawn while the program still waits for its key.
    assert.deepEqual(await screen(page), { lines: EXAMPLE_RESULT, cursor: [33, 3] });
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.deepEqual(await drawnLinks(page), { links: ['1-2', '1-3', '2-3', '2-4', '3-4'], tree: ['1-3', '2-3', '2-4'] });
    // Nothing crowds this graph, so every cost is written on its link; each is also the link's tooltip.
    const costs = await page.$$eval('#picture .costs .cost', (texts) => texts.map((text) => text.textContent).sort());
    assert.deepEqual(costs, ['1', '1', '2', '3', '4']);
    assert.equal(await page.$eval('#picture [data-link="3-4"] title', (title) => title.textContent), '3 - 4: 4');
    await saveScreenshot(page, 'example.png');
    await page.keyboard.press('q');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    // The key is not echoed, and the program ended the line it left open.
    await assertScreen(page, { lines: [...EXAMPLE_RESULT, ''], cursor: [0, 4] });
    assert.equal((await drawnLinks(page)).tree.length, 3, 'the picture stays after the run');
    await page.keyboard.type('7');
    assert.deepEqual((await screen(page)).lines, [...EXAMPLE_RESULT, ''], 'keys do nothing once the run has ended');
    await assertCleanAndClose(page);
  });

  test('served by a plain static web server, the page runs the same', async () => {
    const server = await serveSite();
    try {
      const page = await openPage(server.url);
      await waitForPrompt(page);
      await typeLine(page, '1');
      await waitForScreenLine(page, EXAMPLE_RESULT[3]);
      await page.keyboard.press('q');
      await waitForState(page, 'ended');
      assert.equal(await exitStatus(page), '0');
      await assertCleanAndClose(page);
    } finally {
      server.close();
    }
  });

  test('a second run starts afresh; Backspace and Ctrl-U edit the line; an arrow is one key', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForScreenLine(page, EXAMPLE_RESULT[3]);
    await page.click('#run');
    await waitForPrompt(page);
    assert.deepEqual(await screen(page), { lines: ['ok', 'nodul de inceput '], cursor: [17, 1] });
    assert.deepEqual(await drawnLinks(page), { links: ['1-2', '1-3', '2-3', '2-4', '3-4'], tree: [] },
      'nothing is left of the run before: the graph is drawn again, with no tree');
    assert.equal(await page.evaluate(() => document.body.dataset.steps), undefined, 'no steps before the tree is built');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#terminal') !== null), true,
      'the terminal has the focus when a run starts');
    await page.keyboard.type('44');
    await page.keyboard.press('Backspace');
    await control(page, 'u');
    await page.keyboard.type('x2');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await typeLine(page, '3');
    await waitForScreenLine(page, 'arborele de cost minimal 3 3 0 2 ');
    // Each erase wrote a blank over the character, as a terminal's erase does.
    assert.equal((await screen(page)).lines[1], 'nodul de inceput 3 ');
    await page.keyboard.press('ArrowLeft');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    await assertScreen(page, { lines: ['ok', 'nodul de inceput 3 ', 'costul este 4', 'arborele de cost minimal 3 3 0 2 ', ''],
      cursor: [0, 4] }, 'no byte of the arrow is left over or echoed');
    await assertCleanAndClose(page);
  });

  test('pasted text is typed line by line, and what is typed ahead counts as the key', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(() => window.term.paste('9\n2\nq'));
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    await assertScreen(page, [
      'ok', 'nodul de inceput 9', '2', 'qnod de inceput invalid; noduri valide: 1..4',
      'nodul de inceput costul este 4', 'arborele de cost minimal 3 0 2 2 ', '',
    ]);
    await assertCleanAndClose(page);
  });

  test('with no arbminim.txt the program says error!! and ends with status 1, drawing nothing', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.click('#no-file');
    await page.click('#run');
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal ');
    assert.deepEqual((await screen(page)).lines, ['error!!nodul de inceput 1', 'costul este 0', 'arborele de cost minimal ']);
    assert.equal(await page.$eval('#picture', (picture) => picture.childElementCount), 0);
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '1');
    await assertCleanAndClose(page);
  });

  test('a loaded file reaches the program byte for byte, and a rejected one draws no graph', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const folder = mkdtempSync(path.join(tmpdir(), 'arbminim-file-'));
    const file = path.join(folder, 'graph.txt');
    // A lone 0xFF byte, which a text area could not hold, and CR LF line ends.
    writeFileSync(file, Buffer.from('4 1\r\n1 2 \xff\r\n', 'latin1'));
    const chooser = await page.$('#file');
    await chooser.uploadFile(file);
    await waitForScreenLine(page, 'graf respins: muchia 1 contine un text care nu este numar (linia 2: "?")');
    await waitForPrompt(page);
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value.startsWith('4 1\n1 2 ')), true,
      'the text area shows the file');
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal ');
    assert.equal(await page.$eval('#picture', (picture) => picture.childElementCount), 0);
    await page.keyboard.press('x');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '1');
    rmSync(folder, { recursive: true, force: true });
    await assertCleanAndClose(page);
  });

  test('an invalid start node is asked again; Ctrl-D then ends the input and the graph is drawn without a tree', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '5');
    await waitForScreenLine(page, 'nod de inceput invalid; noduri valide: 1..4');
    await waitForPrompt(page);
    await control(page, 'd');
    await waitForScreenLine(page, 'nu s-a primit niciun nod de inceput valid');
    assert.deepEqual(await drawnLinks(page), { links: ['1-2', '1-3', '2-3', '2-4', '3-4'], tree: [] });
    await page.keyboard.press('z');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '1');
    // No line was left open, so none is ended after the key.
    await assertScreen(page, {
      lines: ['ok', 'nodul de inceput 5', 'nod de inceput invalid; noduri valide: 1..4', 'nodul de inceput ',
        'nu s-a primit niciun nod de inceput valid', ''],
      cursor: [0, 5],
    });
    await assertCleanAndClose(page);
  });

  test('Ctrl-C while the start node is typed ends the run with status 130, and Ctrl-C is a key at the end', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.keyboard.type('12');
    await control(page, 'c');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '130');
    await typeLine(page, '1');
    await assertScreen(page, { lines: ['ok', 'nodul de inceput 12^C'], cursor: [21, 1] });
    await page.click('#run');
    await waitForPrompt(page);
    await typeLine(page, '4');
    await waitForScreenLine(page, 'arborele de cost minimal 3 4 2 0 ');
    await control(page, 'c');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    await assertCleanAndClose(page);
  });

  test('the picture leaves out what is no link, and marks the nodes the tree did not reach', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    // A missing link's cost, a loop, and links to node 0 and to a node above the count.
    await runWithGraph(page, '4 6\n1 2 5\n2 3 2147483647\n1 1 4\n0 3 7\n3 5 1\n3 4 6\n');
    await typeLine(page, '1');
    await waitForScreenLine(page, 'graful nu este conex; noduri neatinse: 3 4');
    assert.deepEqual(await drawnLinks(page), { links: ['1-2', '3-4'], tree: ['1-2'] });
    const marks = await page.$$eval('#picture [data-node]', (nodes) => nodes.map((node) => node.getAttribute('class')));
    assert.deepEqual(marks, ['node start', 'node', 'node unreached', 'node unreached']);
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '1');
    await assertCleanAndClose(page);
  });

  // Costs of five digits, and of the widest: ten digits and a sign, from the most negative cost up.
  const completeGraphs = [
    { name: 'complete-19', cost: (x, y) => (x * 7919 + y * 104729) % 100000 },
    { name: 'complete-19-wide', cost: (x, y) => -2147483648 + x * 1000 + y },
  ];
  for (const { name, cost } of completeGraphs) {
    test(`a complete graph of 19 nodes (${name}) keeps every label clear of the others and of the nodes`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      let graph = '19 171\n';
      for (let x = 1; x <= 19; x++) {
        for (let y = x + 1; y <= 19; y++) {
          graph += `${x} ${y} ${cost(x, y)}\n`;
        }
      }
      await runWithGraph(page, graph);
      await typeLine(page, '1');
      await waitUntil(page, 'no tree drawn', () => document.querySelectorAll('#picture [data-tree]').length === 18);
      await saveScreenshot(page, `${name}.png`);
      const layout = await page.evaluate(() => {
        const boxOf = (element) => {
          const box = element.getBoundingClientRect();
          return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
        };
        return {
          links: document.querySelectorAll('#picture [data-link]').length,
          treeLabels: document.querySelectorAll('#picture .costs .tree').length,
          labels: [...document.querySelectorAll('#picture .costs rect')].map(boxOf),
          texts: [...document.querySelectorAll('#picture .costs text')].map(boxOf),
          nodes: [...document.querySelectorAll('#picture .node circle')].map(boxOf),
        };
      });
      assert.equal(layout.links, 171);
      assert.equal(layout.treeLabels, 18, 'every cost of the tree is shown');
      const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
      const inside = (inner, outer) =>
        inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
      layout.texts.forEach((text, i) => assert.ok(inside(text, layout.labels[i]), 'a cost runs out of its label'));
      layout.labels.forEach((label, i) => {
        layout.labels.slice(i + 1).forEach((other) => assert.ok(!meet(label, other), 'two labels overlap'));
        layout.nodes.forEach((node) => assert.ok(!meet(label, node), 'a label lies on a node'));
      });
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      await assertCleanAndClose(page);
    });
  }
});

// The build step by step: the page's hooks (#steps, body's data-step, data-steps,
// data-step-kind and data-selected, #prim-table, #trace, #step-text, the picture's
// data-tree, data-pass and data-candidate) read as a script would.

// The current step: its hooks, each table row as "node:in-tree nearest cost parent"
// with " *" when the step changed it, and the trace as "node via cost total".
function stepState(page) {
  return page.evaluate(() => {
    const data = document.body.dataset;
    const links = (attribute) =>
      [...document.querySelectorAll(`#picture [${attribute}]`)]
        .map((link) => (attribute === 'data-tree' ? `${link.dataset.link}#${link.dataset.pass}` : link.dataset.link))
        .sort();
    return {
      step: data.step,
      steps: data.steps,
      kind: data.stepKind,
      selected: data.selected,
      rows: [...document.querySelectorAll('#prim-table tr[data-node]')].map((row) => {
        const d = row.dataset;
        return `${d.node}:${d.inTree} ${d.nearest} ${d.cost} ${d.parent}${'changed' in d ? ' *' : ''}`;
      }),
      trace: [...document.querySelectorAll('#trace li')].map((li) => {
        const d = li.dataset;
        return `${d.node} ${d.via} ${d.cost} ${d.total}`;
      }),
      text: document.getElementById('step-text').textContent,
      tree: links('data-tree'),
      candidates: links('data-candidate'),
    };
  });
}

function waitForSteps(page) {
  return waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

function waitForStep(page, step) {
  return waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === s, String(step));
}

// Runs a graph from a start node and waits until its steps are shown.
async function stepsOf(page, graph, start) {
  await runWithGraph(page, graph);
  await typeLine(page, String(start));
  await waitForSteps(page);
}

// The example from node 1, every step.
const EXAMPLE_STEPS = [
  { kind: 'seed', rows: ['1:1 0  0 *', '2:0 1 3 0 *', '3:0 1 1 0 *', '4:0 1  0 *'], trace: [], tree: [],
    candidates: ['1-2', '1-3'], text: /^Start: node 1 alone is the tree/ },
  { kind: 'select', selected: '3', rows: ['1:1 0  0', '2:0 1 3 0', '3:0 1 1 0', '4:0 1  0'], trace: [], tree: [],
    candidates: ['1-2', '1-3'], text: /^Pass 1: node 3 is the cheapest outside the tree, cost 1 through node 1\.$/ },
  { kind: 'join', rows: ['1:1 0  0', '2:0 3 1 0 *', '3:1 0  1 *', '4:0 3 4 0 *'], trace: ['3 1 1 1'], tree: ['1-3#1'],
    candidates: ['2-3', '3-4'],
    text: /^Node 3 joins the tree through node 1; the total is now 1\. Node 2 now links through node 3 at cost 1 instead of 3 through node 1\. Node 4 now links through node 3 at cost 4; it had no link into the tree\.$/ },
  { kind: 'select', selected: '2', rows: ['1:1 0  0', '2:0 3 1 0', '3:1 0  1', '4:0 3 4 0'], trace: ['3 1 1 1'],
    tree: ['1-3#1'], candidates: ['2-3', '3-4'],
    text: /^Pass 2: node 2 is the cheapest outside the tree, cost 1 through node 3\.$/ },
  { kind: 'join', rows: ['1:1 0  0', '2:1 0  3 *', '3:1 0  1', '4:0 2 2 0 *'], trace: ['3 1 1 1', '2 3 1 2'],
    tree: ['1-3#1', '2-3#2'], candidates: ['2-4'],
    text: /Node 4 now links through node 2 at cost 2 instead of 4 through node 3\.$/ },
  { kind: 'select', selected: '4', rows: ['1:1 0  0', '2:1 0  3', '3:1 0  1', '4:0 2 2 0'],
    trace: ['3 1 1 1', '2 3 1 2'], tree: ['1-3#1', '2-3#2'], candidates: ['2-4'],
    text: /^Pass 3: node 4 is the cheapest outside the tree, cost 2 through node 2\.$/ },
  { kind: 'join', rows: ['1:1 0  0', '2:1 0  3', '3:1 0  1', '4:1 0  2 *'], trace: ['3 1 1 1', '2 3 1 2', '4 2 2 4'],
    tree: ['1-3#1', '2-3#2', '2-4#3'], candidates: [], text: /^Node 4 joins the tree through node 2; the total is now 4\.$/ },
];

// The drawn nodes' centres and links' ends, in the picture's own units.
function drawnGeometry(page) {
  return page.evaluate(() => ({
    nodes: Object.fromEntries([...document.querySelectorAll('#picture [data-node] circle')].map((circle) => [
      circle.parentNode.dataset.node, { x: Number(circle.getAttribute('cx')), y: Number(circle.getAttribute('cy')),
        r: Number(circle.getAttribute('r')) }])),
    links: [...document.querySelectorAll('#picture [data-link] line.line')].map((line) => ({
      ends: line.parentNode.dataset.link.split('-'),
      a: { x: Number(line.getAttribute('x1')), y: Number(line.getAttribute('y1')) },
      b: { x: Number(line.getAttribute('x2')), y: Number(line.getAttribute('y2')) },
    })),
  }));
}

function distanceToSegment(p, a, b) {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const t = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether two links without a common end cross.
function segmentsCross(p, q) {
  const side = (a, b, c) => Math.sign((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  return side(p.a, p.b, q.a) * side(p.a, p.b, q.b) < 0 && side(q.a, q.b, p.a) * side(q.a, q.b, p.b) < 0;
}

function drawnCrossings(geometry) {
  let count = 0;
  geometry.links.forEach((p, i) => {
    for (const q of geometry.links.slice(i + 1)) {
      if (!p.ends.some((end) => q.ends.includes(end)) && segmentsCross(p, q)) {
        count++;
      }
    }
  });
  return count;
}

function graphText(n, links) {
  return `${n} ${links.length}\n${links.map(([x, y, cost]) => `${x} ${y} ${cost}`).join('\n')}\n`;
}

describe('the build, step by step', () => {
  test('the example from 1: every step\'s table, trace, sentence and picture, ending with the printed tree', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForSteps(page);
    assert.equal(await page.evaluate(() => document.body.dataset.stepCheck), 'agrees');
    const last = await stepState(page);
    assert.equal(last.steps, String(EXAMPLE_STEPS.length));
    assert.equal(last.step, String(EXAMPLE_STEPS.length - 1), 'the result shows the last step');
    // The last step's parents and total are those on the screen.
    await assertScreen(page, ['ok', 'nodul de inceput 1', `costul este ${last.trace.at(-1).split(' ')[3]}`,
      `arborele de cost minimal ${last.rows.map((row) => row.split(' ')[3]).join(' ')} `]);
    await page.click('#step-first');
    for (const [index, expected] of EXAMPLE_STEPS.entries()) {
      if (index > 0) {
        await page.click('#step-forward');
      }
      const state = await stepState(page);
      const { text, ...rest } = expected;
      assert.match(state.text, text, `step ${index}`);
      assert.deepEqual({ kind: state.kind, selected: state.selected, rows: state.rows, trace: state.trace,
        tree: state.tree, candidates: state.candidates }, { selected: undefined, ...rest }, `step ${index}`);
      assert.equal(state.step, String(index));
      if (index === 4) {
        await page.setViewport({ width: 1280, height: 800 });
        await saveScreenshot(page, 'web-steps.png');
      }
    }
    // The picked node and its link stand out at a select step.
    await page.click('#step-first');
    await page.click('#step-forward');
    assert.deepEqual(await page.$$eval('#picture .picked', (marked) => marked.map((m) => m.dataset.link ?? `node ${m.dataset.node}`)),
      ['1-3', 'node 3']);
    await page.focus('#terminal textarea');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    assert.equal((await stepState(page)).step, '1', 'the steps stay after the run');
    await page.click('#step-last');
    assert.equal((await stepState(page)).step, '6');
    await assertCleanAndClose(page);
  });

  // How many steps, and how the last one reads, for graphs that end the build in each way.
  const builds = [
    { name: 'a graph that falls apart', graph: '4 2\n1 2 5\n3 4 1\n', start: 1, steps: '4', kind: 'select', selected: '0',
      text: /^Pass 2: no link leads out of the tree, so the build ends; nodes 3 and 4 stay unreached\.$/,
      rows: ['1:1 0  0', '2:1 0  1', '3:0 1  0', '4:0 1  0'] },
    { name: 'one node', graph: '1 0\n', start: 1, steps: '1', kind: 'seed', selected: undefined,
      text: /^Start: node 1 alone is the tree/, rows: ['1:1 0  0 *'] },
    { name: 'a tie, from 1', graph: '3 3\n1 2 5\n1 3 5\n2 3 5\n', start: 1, steps: '5', kind: 'join', selected: undefined,
      text: /^Node 3 joins the tree through node 1; the total is now 10\.$/, rows: ['1:1 0  0', '2:1 0  1', '3:1 0  1 *'] },
  ];
  for (const build of builds) {
    test(`steps of ${build.name}`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await stepsOf(page, build.graph, build.start);
      const state = await stepState(page);
      assert.match(state.text, build.text);
      assert.deepEqual({ steps: state.steps, kind: state.kind, selected: state.selected, rows: state.rows },
        { steps: build.steps, kind: build.kind, selected: build.selected, rows: build.rows });
      assert.equal(await page.evaluate(() => document.body.dataset.stepCheck), 'agrees');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      await assertCleanAndClose(page);
    });
  }

  test('a tie is named: at the pick, and where a node keeps its earlier tree node', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await stepsOf(page, '3 3\n1 2 5\n1 3 5\n2 3 5\n', 1);
    await page.click('#step-first');
    await page.click('#step-forward');
    assert.equal((await stepState(page)).text,
      'Pass 1: node 2 is the cheapest outside the tree, cost 5 through node 1. Nodes 2 and 3 both cost 5: the lower number is taken.');
    await page.click('#step-forward');
    assert.match((await stepState(page)).text,
      /Node 3 keeps node 1: through node 2 it costs the same, 5, and the earlier tree node stays\.$/);
    await assertCleanAndClose(page);
  });

  test('with no tree there are no steps, and the hooks are absent', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await control(page, 'd');
    await waitForScreenLine(page, 'nu s-a primit niciun nod de inceput valid');
    await waitForState(page, 'running');
    const data = await page.evaluate(() => ({ ...document.body.dataset }));
    assert.deepEqual([data.step, data.steps, data.stepKind, data.selected], [undefined, undefined, undefined, undefined]);
    assert.equal(await page.$eval('#steps', (bar) => bar.hidden), true);
    await assertCleanAndClose(page);
  });

  test('at the prompt the graph is drawn with no tree, and a click or Enter on a node types its number', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    assert.deepEqual(await drawnLinks(page), { links: ['1-2', '1-3', '2-3', '2-4', '3-4'], tree: [] });
    assert.equal(await page.$$eval('#picture [data-candidate]', (links) => links.length), 0);
    // The example's own tree crossed itself on the plain circle; nothing crosses now.
    assert.equal(drawnCrossings(await drawnGeometry(page)), 0);
    await page.click('#picture [data-node="3"]');
    await waitForScreenLine(page, 'arborele de cost minimal 3 3 0 2 ');
    assert.deepEqual((await screen(page)).lines.slice(0, 2), ['ok', 'nodul de inceput 3']);
    await page.click('#run');
    await waitForPrompt(page);
    await page.$eval('#picture [data-node="2"]', (node) => node.focus());
    await page.keyboard.press('Enter');
    await waitForScreenLine(page, 'arborele de cost minimal 3 0 2 2 ');
    assert.equal((await screen(page)).lines[1], 'nodul de inceput 2');
    // Once the start node is read, a click gives nothing more to the program.
    const before = await screen(page);
    await page.click('#picture [data-node="1"]');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.deepEqual(await screen(page), before);
    await assertCleanAndClose(page);
  });

  test('step keys move steps only from the step bar, and terminal keys reach only the program', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForSteps(page);
    await waitForScreenLine(page, EXAMPLE_RESULT[3]);
    const screenBefore = await screen(page);
    await page.click('#step-back');
    await waitForStep(page, 5);
    for (const [key, step] of [['ArrowLeft', 4], ['Home', 0], ['ArrowRight', 1], ['End', 6], ['ArrowLeft', 5]]) {
      await page.keyboard.press(key);
      await waitForStep(page, step);
    }
    // The slider keeps its own arrows.
    await page.focus('#step-speed');
    const speed = await page.$eval('#step-speed', (slider) => slider.value);
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.$eval('#step-speed', (slider) => Number(slider.value)), Number(speed) + 1);
    assert.equal((await stepState(page)).step, '5');
    assert.deepEqual(await screen(page), screenBefore, 'no step key reached the program');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    // An arrow in the terminal is the program's key: the run ends, the step stays.
    await page.focus('#terminal textarea');
    await page.keyboard.press('ArrowLeft');
    await waitForState(page, 'ended');
    assert.equal((await stepState(page)).step, '5');
    // At the prompt, arrows go into the program's line, and the next Run has no steps.
    await page.click('#run');
    await waitForPrompt(page);
    await page.focus('#terminal textarea');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    await waitForScreenLine(page, 'nodul de inceput ^[[C^[[D');
    assert.equal(await page.evaluate(() => document.body.dataset.step), undefined);
    await assertCleanAndClose(page);
  });

  test('play runs through the steps to the last, and pause stops it', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForSteps(page);
    await page.$eval('#step-speed', (slider) => {
      slider.value = slider.max;
    });
    await page.click('#step-play');
    await waitForStep(page, 0);
    await waitForStep(page, 6);
    assert.equal(await page.$eval('#step-play', (button) => button.textContent), 'Play');
    await page.click('#step-play');
    await waitForStep(page, 1);
    await page.click('#step-play');
    const paused = (await stepState(page)).step;
    // Not moving is checked over a fixed wait by nature: three steps' time at this speed.
    await new Promise((resolve) => setTimeout(resolve, 800));
    assert.equal((await stepState(page)).step, paused);
    await assertCleanAndClose(page);
  });

  // What replaces the drawing while a node is dragged: the call that does it, and what the page then shows.
  const REPLACEMENTS = [
    { name: 'the box edited into a rejected file', drawn: false, replace: (page) => page.$eval('#arbminim-txt', (area) => {
      area.value = '4 1\n1 2 x\n';
      area.dispatchEvent(new Event('input'));
    }), shown: () => document.querySelector('#picture svg') === null },
    { name: '"run with no arbminim.txt" ticked', drawn: false, replace: (page) => page.$eval('#no-file', (box) => box.click()),
      shown: () => document.querySelector('#picture svg') === null },
    { name: 'an example chosen from the menu', drawn: true, replace: (page) => page.select('#example', 'ties.txt'),
      // Its drawing, with its six links, once its run asks for the start node.
      shown: () => document.getElementById('arbminim-txt').value.startsWith('4 6\n') &&
        document.querySelectorAll('#picture line.line').length === 6 },
    { name: 'a new exercise', drawn: true, replace: (page) => page.$eval('#new-exercise', (button) => button.click()),
      shown: () => document.body.dataset.seed !== undefined && document.body.dataset.step !== undefined },
  ];
  for (const { name, drawn, replace, shown } of REPLACEMENTS) {
    test(`a drag ends when the drawing is replaced: ${name}`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      const box = await (await page.$('#picture [data-node="1"] circle')).boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await page.mouse.move(box.x + 40, box.y + 40, { steps: 3 });
      await replace(page);
      await waitUntil(page, `the drawing was not replaced by ${name}`, shown);
      const replaced = await drawnGeometry(page);
      await page.mouse.move(box.x + 90, box.y + 120, { steps: 5 });
      await page.mouse.up();
      assert.deepEqual(await drawnGeometry(page), replaced, 'the new drawing stays as it came');
      assert.equal(Object.keys(replaced.nodes).length > 0, drawn);
      await assertCleanAndClose(page);
    });
  }

  test('a dragged node stays across steps and runs of the same file, until the page is reloaded', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const centre = async (node) => (await drawnGeometry(page)).nodes[node];
    const home = await centre(1);
    const box = await (await page.$('#picture [data-node="1"] circle')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.mouse.move(box.x + 60, box.y + 90, { steps: 5 });
    await page.mouse.up();
    const moved = await centre(1);
    assert.ok(Math.hypot(moved.x - home.x, moved.y - home.y) > 50, 'the node moved');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.deepEqual((await screen(page)).lines, ['ok', 'nodul de inceput '], 'a drag is no click on the node');
    await page.focus('#terminal textarea');
    await typeLine(page, '2');
    await waitForSteps(page);
    await page.click('#step-first');
    assert.deepEqual(await centre(1), moved);
    await page.click('#run');
    await waitForPrompt(page);
    assert.deepEqual(await centre(1), moved, 'the same bytes keep the place');
    await runWithGraph(page, '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n\n');
    assert.deepEqual(await centre(1), home, 'other bytes are another graph');
    await page.reload();
    await waitForPrompt(page);
    assert.deepEqual(await centre(1), home);
    await assertCleanAndClose(page);
  });

  test('exports: the picture as SVG and PNG, the steps as Markdown, the graph byte for byte', async () => {
    const page = await openPage();
    const folder = mkdtempSync(path.join(tmpdir(), 'arbminim-exports-'));
    const saved = await savingTo(page, folder);
    await waitForPrompt(page);
    // A graph in bytes that a text area could not hold.
    const file = path.join(folder, 'graph.txt');
    const bytes = Buffer.from('3 2\r\n1 2 7\r\n2 3 -1\r\n\xff', 'latin1');
    writeFileSync(file, bytes);
    await (await page.$('#file')).uploadFile(file);
    // The box shows the file once its run has started: the example's prompt is not the file's.
    await waitUntil(page, 'the file was not loaded', () => document.getElementById('arbminim-txt').value.startsWith('3 2'));
    await waitForPrompt(page);
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitForSteps(page);
    assert.deepEqual(await saved('#export-graph', 'arbminim.txt'), bytes);
    const markdown = (await saved('#export-steps', 'arbminim-steps.md')).toString();
    assert.match(markdown, /\| Pass \| Node \| Through \| Cost \| Total \|\n\| --- .*\n\| 1 \| 2 \| 1 \| 7 \| 7 \|\n\| 2 \| 3 \| 2 \| -1 \| 6 \|\n/);
    assert.match(markdown, /## After pass 2\n\n\| Node \| In tree .*\n.*\n\| 1 \| yes \| - \| - \| 0 \|\n\| 2 \| yes \| - \| - \| 1 \|\n\| 3 \| yes \| - \| - \| 2 \|/);
    const svg = (await saved('#export-svg', 'arbminim-step-4.svg')).toString();
    assert.match(svg, /^<svg [^>]*xmlns="http:\/\/www.w3.org\/2000\/svg"/);
    assert.match(svg, /data-link="2-3"[^>]*data-tree=""/);
    const png = await saved('#export-png', 'arbminim-step-4.png');
    assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    rmSync(folder, { recursive: true, force: true });
    await assertCleanAndClose(page);
  });

  test('no link passes over a node it does not join, over random graphs of up to 19 nodes', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const random = seededRandom(1916);
    for (let round = 0; round < 40; round++) {
      const n = round === 0 ? 19 : 2 + Math.floor(random() * 18);
      const density = round === 0 ? 1 : random();
      const links = [];
      for (let x = 1; x <= n; x++) {
        for (let y = x + 1; y <= n; y++) {
          if (random() < density) {
            links.push([x, y, Math.floor(random() * 100)]);
          }
        }
      }
      await runWithGraph(page, graphText(n, links));
      const geometry = await drawnGeometry(page);
      assert.equal(geometry.links.length, links.length);
      for (const link of geometry.links) {
        for (const [node, centre] of Object.entries(geometry.nodes)) {
          if (!link.ends.includes(node)) {
            const distance = distanceToSegment(centre, link.a, link.b);
            assert.ok(distance >= centre.r + 4,
              `${n} nodes, link ${link.ends.join('-')} passes ${distance.toFixed(1)} from node ${node}`);
          }
        }
      }
    }
    await assertCleanAndClose(page);
  });

  test('a graph that a circle holds without crossings is drawn without crossings', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await runWithGraph(page, graphText(8, [[1, 5, 1], [5, 2, 1], [2, 7, 1], [7, 3, 1], [3, 8, 1], [8, 4, 1], [4, 6, 1],
      [6, 1, 1], [1, 2, 1], [1, 7, 1], [3, 4, 1]]));
    assert.equal(drawnCrossings(await drawnGeometry(page)), 0);
    await assertCleanAndClose(page);
  });
});
