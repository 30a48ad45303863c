// The page as a class uses it, read through what a student sees: the words of
// the sentence, the table and the trace, the colours and places of the drawing,
// the files it saves, the controls a keyboard reaches. Any page error fails the test.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, closeLeftPages, control, openPage, runWithGraph, savingTo, screen, screenTextMatching,
  startBrowser, stopBrowser, typeLine, waitForPrompt, waitForScreenLine, waitForState, waitUntil,
} from './web_browser.mjs';
import { readFragment } from '../web/model/share_link.js';

let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-class-'));
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  rmSync(folder, { recursive: true, force: true });
});

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);

function waitForStep(page, step) {
  return waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === s, String(step));
}

// Runs the graph from a start node until the result is printed and its steps are shown.
async function buildFrom(page, graph, start) {
  await runWithGraph(page, graph);
  await typeLine(page, String(start));
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

async function goToStep(page, step) {
  await page.click('#step-first');
  for (let i = 0; i < step; i++) {
    await page.click('#step-forward');
  }
  await waitForStep(page, step);
}

// The table's rows as the student reads them, with the colour of each row's cell "In tree".
function tableRows(page) {
  return page.$$eval('#prim-table tbody tr', (rows) =>
    rows.map((row) => ({
      cells: [...row.cells].map((cell) => cell.textContent),
      background: getComputedStyle(row.cells[1]).backgroundColor,
    })),
  );
}

// The marks of a change at the step shown, as a student sees them: each cell of the table in bold on
// a shade, as "node: heading"; each node and link of the drawing in the legend's colour for a change.
function changeMarks(page) {
  return page.evaluate(() => {
    const table = document.getElementById('prim-table');
    const headings = [...table.tHead.rows[0].cells].map((cell) => cell.textContent);
    const cells = [...table.tBodies[0].rows].flatMap((row) => [...row.cells].flatMap((cell, c) => {
      const style = getComputedStyle(cell);
      const marked = Number(style.fontWeight) >= 600 && style.backgroundColor !== 'rgba(0, 0, 0, 0)';
      return marked ? [`${row.cells[0].textContent}: ${headings[c]}`] : [];
    }));
    const changed = getComputedStyle(document.querySelector('.legend .mark.changed')).borderTopColor;
    const drawing = [...document.querySelectorAll('#picture [data-node] circle, #picture [data-link] .line')]
      .filter((part) => getComputedStyle(part).stroke === changed)
      .map((part) => part.closest('[data-node], [data-link]'))
      .map((part) => (part.dataset.node ? `node ${part.dataset.node}` : `link ${part.dataset.link}`))
      .sort();
    return { cells, drawing };
  });
}

// The step as a student reads it: the counter, the sentence, the table's cells and marks, and the drawing's parts.
async function shownStep(page) {
  return {
    count: await text(page, '#step-count'),
    sentence: await text(page, '#step-text'),
    rows: (await tableRows(page)).map((row) => row.cells),
    marks: await changeMarks(page),
    drawing: await page.$$eval('#picture [data-node], #picture [data-link]', (parts) =>
      parts.map((part) => `${part.dataset.node ?? part.dataset.link} ${part.getAttribute('class')}`).sort()),
  };
}

function writeGraphFile(name, contents) {
  const file = path.join(folder, name);
  writeFileSync(file, contents);
  return file;
}

const EXAMPLE = '4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n';

describe('the steps as a student reads them', () => {
  test('a node keeps its tree node at the same cost only when it is linked to both', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    // Node 3 costs 5 through 1 and through 2; node 4 has a link to neither.
    await buildFrom(page, '4 4\n1 2 1\n1 3 5\n2 3 5\n3 4 1\n', 1);
    await goToStep(page, 2);
    assert.equal(await text(page, '#step-text'),
      'Node 2 joins the tree through node 1; the total is now 1. ' +
      'Node 3 keeps node 1: through node 2 it costs the same, 5, and the earlier tree node stays.');
    await assertCleanAndClose(page);
  });

  test('only a select step marks its pick in the table; the trace and the counter read the right way', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await buildFrom(page, EXAMPLE, 1);
    assert.equal(await text(page, '#step-count'), 'Step 6 of 6');
    await goToStep(page, 1);
    const atSelect = (await tableRows(page)).map((row) => row.background);
    const pick = atSelect[2];
    assert.deepEqual(atSelect.map((background) => background === pick), [false, false, true, false],
      'the pick, node 3, stands out at the select step');
    await goToStep(page, 2);
    assert.deepEqual((await tableRows(page)).map((row) => row.background === pick), [false, false, false, false],
      'no row is marked as the pick at a join');
    assert.deepEqual(await page.$$eval('#trace li', (items) => items.map((item) => item.textContent)),
      ['Pass 1: node 3 through node 1, cost 1, total 1']);
    await assertCleanAndClose(page);
  });

  test('a total beyond 32 bits agrees with the printed total at the last step', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.select('#example', 'negative-costs.txt');
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    const [, printed] = (await screenTextMatching(page, /\ncostul este (-?\d+)\n/)).match(/\ncostul este (-?\d+)\n/);
    assert.ok(Number(printed) < -(2 ** 31), `the printed total ${printed}`);
    assert.match(await text(page, '#step-text'), new RegExp(`the total is now ${printed}\\.$`));
    assert.match((await page.$$eval('#trace li', (items) => items.at(-1).textContent)), new RegExp(`total ${printed}$`));
    await assertCleanAndClose(page);
  });

  test('a node with no link to the tree yet shows the start node the program keeps, greyed, with the reason', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await buildFrom(page, EXAMPLE, 1);
    await goToStep(page, 0);
    const row = await page.$eval('#prim-table tbody tr:nth-child(4)', (tr) => ({
      cells: [...tr.cells].map((cell) => cell.textContent),
      title: tr.title,
      grey: getComputedStyle(tr.cells[2]).color !== getComputedStyle(tr.cells[0]).color,
    }));
    assert.deepEqual(row, {
      cells: ['4', 'no', '1', 'no link yet', '0'],
      title: 'No link to the tree yet: the program keeps the start node here until one comes.',
      grey: true,
    });
    await assertCleanAndClose(page);
  });

  // Rows of the table greyed as a node with no link, by graph and step: a tree node never is.
  const NO_LINK_ROWS = [
    { name: 'the example at the start', graph: EXAMPLE, step: 0, greyed: ['4'] },
    { name: 'the example after its first join', graph: EXAMPLE, step: 2, greyed: [] },
    { name: 'two parts at the last step', graph: '6 5\n1 2 4\n2 3 1\n1 3 2\n4 5 3\n5 6 1\n', step: 5,
      greyed: ['4', '5', '6'] },
  ];
  for (const { name, graph, step, greyed } of NO_LINK_ROWS) {
    test(`only an outside node with no link is greyed and says why, never a tree node: ${name}`, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await buildFrom(page, graph, 1);
      await goToStep(page, step);
      const rows = await page.$$eval('#prim-table tbody tr', (trs) => trs.map((tr) => {
        const colour = (c) => getComputedStyle(tr.cells[c]).color;
        return {
          node: tr.cells[0].textContent,
          greyed: colour(2) !== colour(0) || colour(3) !== colour(0),
          // The tooltip a pointer over the row's cost shows.
          title: tr.cells[3].closest('[title]')?.title ?? '',
        };
      }));
      assert.deepEqual(rows, rows.map(({ node }) => ({ node, greyed: greyed.includes(node),
        title: greyed.includes(node) ? 'No link to the tree yet: the program keeps the start node here until one comes.' : '' })),
      `the table's rows, ${name}`);
      await assertCleanAndClose(page);
    });
  }

  // What each step of the example from node 1 marks as changed, against the step before.
  const CHANGE_MARKS = [
    { what: 'a select step', step: 1, cells: [], drawing: [] },
    { what: 'the first join', step: 2,
      cells: ['2: Nearest tree node', '2: Cost', '3: In tree', '3: Nearest tree node', '3: Cost', '3: Parent',
        '4: Nearest tree node', '4: Cost'],
      drawing: ['link 2-3', 'link 3-4', 'node 2', 'node 3', 'node 4'] },
    { what: 'the second join', step: 4,
      cells: ['2: In tree', '2: Nearest tree node', '2: Cost', '2: Parent', '4: Nearest tree node', '4: Cost'],
      drawing: ['link 2-4', 'node 2', 'node 4'] },
    { what: 'the last join', step: 6, cells: ['4: In tree', '4: Nearest tree node', '4: Cost', '4: Parent'],
      drawing: ['node 4'] },
  ];

  test('a join marks the cells and nodes it changed, in the table and the drawing; a select step marks none', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await buildFrom(page, EXAMPLE, 1);
    for (const { what, step, cells, drawing } of CHANGE_MARKS) {
      await goToStep(page, step);
      assert.deepEqual(await changeMarks(page), { cells, drawing }, `step ${step}, ${what}`);
    }
    await assertCleanAndClose(page);
  });

  test('at the start no node and no link of the drawing is marked as changed', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await buildFrom(page, EXAMPLE, 1);
    await goToStep(page, 0);
    assert.deepEqual((await changeMarks(page)).drawing, [], 'the drawing\'s marks at step 0');
    await assertCleanAndClose(page);
  });

  test('a step back at the start, by the button or the arrow key, leaves step 0 shown, and forward shows step 1',
    async () => {
      const page = await openPage();
      await waitForPrompt(page);
      await buildFrom(page, EXAMPLE, 1);
      await goToStep(page, 1);
      const first = await shownStep(page);
      await goToStep(page, 0);
      const start = await shownStep(page);
      assert.equal(start.count, 'Step 0 of 6');
      await page.click('#step-back');
      assert.deepEqual(await shownStep(page), start, 'after #step-back');
      // The focus is on the step bar's button just clicked.
      await page.keyboard.press('ArrowLeft');
      assert.deepEqual(await shownStep(page), start, 'after the left arrow');
      assert.deepEqual(page.problems, [], 'the page\'s errors after the steps back');
      await page.click('#step-forward');
      await waitUntil(page, 'a step forward from the start does not show step 1', () =>
        document.getElementById('step-count').textContent === 'Step 1 of 6');
      assert.deepEqual(await shownStep(page), first);
      await assertCleanAndClose(page);
    });

  test('with 10 nodes or more, every tree link in the table of links shows its pass', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const links = Array.from({ length: 11 }, (_, i) => `${i + 1} ${i + 2} ${i + 1}\n`).join('');
    await buildFrom(page, `12 11\n${links}`, 1);
    const passes = await page.$$eval('#graph-text tbody tr', (rows) => rows.map((row) => row.cells[2].textContent));
    assert.deepEqual(passes, Array.from({ length: 11 }, (_, i) => `pass ${i + 1}`));
    await assertCleanAndClose(page);
  });

  test('the key to the program\'s words keeps every message printed so far in the run', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '9');
    await waitForScreenLine(page, 'nod de inceput invalid; noduri valide: 1..4');
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    const shown = await page.$$eval('#messages dt', (terms) => terms.filter((t) => t.checkVisibility()).map((t) => t.textContent));
    assert.deepEqual(shown, ['ok', 'nod de inceput invalid']);
    await assertCleanAndClose(page);
  });
});

describe('the files the page saves', () => {
  test('the Markdown holds the start table, and the SVG and the PNG keep the drawing\'s colours', async () => {
    const page = await openPage();
    const save = await savingTo(page, folder);
    await waitForPrompt(page);
    await buildFrom(page, EXAMPLE, 1);
    const markdown = (await save('#export-steps', 'arbminim-steps.md')).toString();
    assert.match(markdown, /## Start\n\n\| Node \| In tree .*\n.*\n\| 1 \| yes \| - \| - \| 0 \|\n\| 2 \| no \| 1 \| 3 \| 0 \|\n\| 3 \| no \| 1 \| 1 \| 0 \|\n\| 4 \| no \| 1 \| no link yet \| 0 \|\n/);
    // A pixel at the start node's centre and one on a tree link, in the drawing and in each file.
    const points = await page.evaluate(() => {
      const centre = (node) => {
        const circle = document.querySelector(`#picture [data-node="${node}"] circle`);
        return { x: Number(circle.getAttribute('cx')), y: Number(circle.getAttribute('cy')) };
      };
      const [a, b] = [centre(1), centre(3)];
      // Beside the node's number, inside its ring.
      return [{ x: a.x - 8, y: a.y - 8 }, { x: (2 * a.x + b.x) / 3, y: (2 * a.y + b.y) / 3 }];
    });
    const svg = (await save('#export-svg', 'arbminim-step-6.svg')).toString();
    const png = await save('#export-png', 'arbminim-step-6.png');
    const colours = await page.evaluate(async (files, at) => {
      const pixels = async (address) => {
        const image = new Image();
        await new Promise((resolve) => {
          image.onload = resolve;
          image.src = address;
        });
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return at.map(({ x, y }) => [...context.getImageData(Math.round(x), Math.round(y), 1, 1).data.slice(0, 3)]);
      };
      const drawn = [
        getComputedStyle(document.querySelector('#picture [data-node="1"] circle')).fill,
        getComputedStyle(document.querySelector('#picture [data-link="1-3"] .line')).stroke,
      ].map((colour) => colour.match(/\d+/g).map(Number));
      return { drawn, svg: await pixels(`data:image/svg+xml,${encodeURIComponent(files.svg)}`), png: await pixels(files.png) };
    }, { svg, png: `data:image/png;base64,${png.toString('base64')}` }, points);
    assert.deepEqual(colours.svg, colours.drawn);
    assert.deepEqual(colours.png, colours.drawn);
    await assertCleanAndClose(page);
  });

  // While the box holds another graph than the run's, the drawing is the box's preview: the
  // picture, the file and the link are all of that graph, with no tree, step or seed.
  const EDITED = '3 2\n1 2 5\n2 3 7\n';
  const shownCases = [
    {
      name: 'a run with no arbminim.txt, then the box ticked back on',
      text: EXAMPLE,
      nodes: 4,
      async act(page) {
        await waitForPrompt(page);
        await page.click('#no-file');
        await page.click('#run');
        await waitUntil(page, 'no run without a file', () => document.body.dataset.messages.includes('error!!'));
        await page.click('#no-file');
      },
    },
    {
      name: 'the box edited after a run',
      text: EDITED,
      nodes: 3,
      async act(page) {
        await waitForPrompt(page);
        await buildFrom(page, EXAMPLE, 1);
        await page.focus('#arbminim-txt');
        await page.keyboard.down('Control');
        await page.keyboard.press('A');
        await page.keyboard.up('Control');
        await page.keyboard.type(EDITED);
      },
    },
  ];
  for (const { name, text, nodes, act } of shownCases) {
    test(`${name}: the picture, the file and the link are the preview's graph`, async () => {
      const page = await openPage();
      const save = await savingTo(page, mkdtempSync(path.join(folder, 'shown-')));
      await act(page);
      await waitUntil(page, 'no preview of the box drawn', (n) => document.body.dataset.stale !== undefined &&
        document.querySelectorAll('#picture [data-node]').length === n, nodes);
      assert.deepEqual(await page.$$eval('#export-files button', (buttons) => buttons.filter((b) => !b.disabled).map((b) => b.id)),
        ['export-svg', 'export-png', 'export-graph'], 'a preview has no steps');
      const svg = (await save('#export-svg', 'arbminim-graph.svg')).toString();
      assert.equal(svg.match(/data-node="/g).length, nodes);
      assert.doesNotMatch(svg, /data-tree/, 'a preview has no tree');
      assert.equal((await save('#export-graph', 'arbminim.txt')).toString(), text);
      await page.click('#share');
      await waitUntil(page, 'no link made', () => document.getElementById('share-link').value !== '');
      const link = readFragment(new URL(await page.$eval('#share-link', (field) => field.value)).hash);
      assert.deepEqual({ ...link, bytes: new TextDecoder().decode(link.bytes) },
        { bytes: text, start: null, step: 0, hide: false, predict: false, fill: false, seed: null, naming: 'numbers' });
      await assertCleanAndClose(page);
    });
  }

  test('each export button is disabled while it has nothing to give', async () => {
    const page = await openPage();
    const enabled = () => page.$$eval('#export-files button', (buttons) => buttons.filter((b) => !b.disabled).map((b) => b.id));
    await waitForPrompt(page);
    assert.deepEqual(await enabled(), ['export-svg', 'export-png', 'export-graph'], 'at the prompt there are no steps');
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    assert.deepEqual(await enabled(), ['export-svg', 'export-png', 'export-steps', 'export-graph']);
    await (await page.$('#file')).uploadFile(writeGraphFile('rejected.txt', '4 1\n1 2 x\n'));
    await waitUntil(page, 'no rejection', () => document.body.dataset.messages.includes('graf respins'));
    await waitForPrompt(page);
    assert.deepEqual(await enabled(), ['export-graph'], 'a rejected file has no drawing and no steps');
    await page.click('#no-file');
    await page.click('#run');
    await waitForPrompt(page);
    assert.deepEqual(await enabled(), [], 'a run with no file has nothing at all');
    await assertCleanAndClose(page);
  });
});

describe('the drawing under the hand', () => {
  async function drag(page, node, path) {
    const box = await (await page.$(`#picture [data-node="${node}"] circle`)).boundingBox();
    const from = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    for (const [dx, dy] of path) {
      await page.mouse.move(from.x + dx, from.y + dy, { steps: 4 });
    }
    await page.mouse.up();
  }

  test('a drag that ends near where it began is still a drag and types nothing', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await drag(page, 2, [[70, 40], [2, 1]]);
    // Had the drag typed 2, the program would have read it before this answer.
    await typeLine(page, '3');
    await waitForScreenLine(page, 'arborele de cost minimal 3 3 0 2 ');
    assert.deepEqual((await screen(page)).lines.slice(0, 2), ['ok', 'nodul de inceput 3']);
    await assertCleanAndClose(page);
  });

  test('after a drag, each cost label stays on its link', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await drag(page, 1, [[-40, 60]]);
    const away = await page.evaluate(() =>
      [...document.querySelectorAll('#picture .costs [data-cost-of]')].map((label) => {
        const line = document.querySelector(`#picture [data-link="${label.dataset.costOf}"] .line`);
        const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.getAttribute(name)));
        const text = label.querySelector('text');
        const [x, y] = [Number(text.getAttribute('x')), Number(text.getAttribute('y'))];
        // The label's centre's distance from the line through the link.
        return Math.abs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / Math.hypot(x2 - x1, y2 - y1);
      }),
    );
    assert.equal(away.length, 5);
    away.forEach((distance) => assert.ok(distance < 1, `a label is ${distance.toFixed(1)} from its link`));
    await assertCleanAndClose(page);
  });
});

describe('the page in a class', () => {
  test('the language chosen stays when a file is loaded, and is set once for each change', async () => {
    const page = await openPage(undefined, {
      prepare: (p) => p.evaluateOnNewDocument(() => {
        window.languageSets = 0;
        new MutationObserver((records) => {
          window.languageSets += records.filter((record) => record.target === document.documentElement).length;
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['lang'] });
      }),
    });
    await waitForPrompt(page);
    await page.select('#language', 'ro');
    for (const [cost, name] of ['one.txt', 'two.txt'].entries()) {
      const graph = `2 1\n1 2 ${cost}\n`;
      await (await page.$('#file')).uploadFile(writeGraphFile(name, graph));
      // The box shows the file once its run has started: the run before's prompt is not the file's.
      await waitUntil(page, 'the file did not run', (text) => document.getElementById('arbminim-txt').value === text, graph);
      await waitForPrompt(page);
    }
    assert.equal(await text(page, '#run'), 'Rulează');
    const before = await page.evaluate(() => window.languageSets);
    await page.select('#language', 'en');
    assert.equal(await text(page, '#run'), 'Run');
    assert.equal(await page.evaluate(() => window.languageSets), before + 1);
    await assertCleanAndClose(page);
  });

  test('in Romanian, the step bar, the exports, "Speed" and the table of links follow the switch', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    const labels = () => page.evaluate(() => ({
      first: [document.getElementById('step-first').title, document.getElementById('step-first').getAttribute('aria-label')],
      last: document.getElementById('step-last').title,
      play: document.getElementById('step-play').textContent,
      svg: document.getElementById('export-svg').textContent,
      speed: document.getElementById('speed-label').textContent,
      caption: document.querySelector('#graph-text caption').textContent,
      headings: [...document.querySelectorAll('#graph-text th')].map((th) => th.textContent),
    }));
    const english = await labels();
    assert.deepEqual(english, { first: ['First step', 'First step'], last: 'Last step', play: 'Play', svg: 'Picture as SVG', speed: 'Speed',
      caption: 'Links and their costs', headings: ['Link', 'Cost', 'In the tree'] });
    await page.select('#language', 'ro');
    assert.deepEqual(await labels(), { first: ['Primul pas', 'Primul pas'], last: 'Ultimul pas', play: 'Redă', svg: 'Desenul ca SVG',
      speed: 'Viteza', caption: 'Muchiile și costurile lor', headings: ['Muchia', 'Costul', 'În arbore'] });
    await page.select('#language', 'en');
    assert.deepEqual(await labels(), english);
    await assertCleanAndClose(page);
  });

  test('arrows on the closed examples menu move the choice, Enter runs it, and the same example runs twice', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const screenBefore = await screen(page);
    await page.focus('#example');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#example', (menu) => menu.value), 'ties.txt');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'example', 'the focus stays on the menu');
    assert.deepEqual(await screen(page), screenBefore, 'no example ran');
    await page.keyboard.press('Enter');
    await waitForPrompt(page);
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value.startsWith('4 6\n')), true);
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal 0 1 1 1 ');
    // Chosen again the same way, as a keyboard user would.
    await page.focus('#example');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await waitForPrompt(page);
    assert.deepEqual((await screen(page)).lines, ['ok', 'nodul de inceput '], 'the example ran afresh');
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value.startsWith('4 6\n')), true);
    await assertCleanAndClose(page);
  });

  test('a choice made while a big file is still being read wins', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(() => {
      let graph = '19 171\n';
      for (let x = 1; x <= 19; x++) {
        for (let y = x + 1; y <= 19; y++) {
          graph += `${x} ${y} ${x + y}\n`;
        }
      }
      window.bigFile = new File([graph.repeat(4000)], 'big.txt');
      const files = new DataTransfer();
      files.items.add(window.bigFile);
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
      const menu = document.getElementById('example');
      menu.value = 'ties.txt';
      menu.dispatchEvent(new Event('change'));
    });
    // Read again here, after the page's own read began: once it is done, so is the page's.
    await page.evaluate(() => window.bigFile.arrayBuffer().then(() => new Promise((resolve) => setTimeout(resolve))));
    await waitForPrompt(page);
    assert.equal(await page.$$eval('#picture [data-node]', (nodes) => nodes.length), 4);
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.placeholder), '');
    await assertCleanAndClose(page);
  });

  test('until Run, a note says that the box no longer holds the graph shown', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const note = () => page.$eval('#stale', (element) => (element.checkVisibility() ? element.textContent : ''));
    assert.equal(await note(), '');
    await page.focus('#arbminim-txt');
    await page.keyboard.type('x');
    assert.equal(await note(),
      'The box no longer holds the graph of the run: the drawing is a preview of the box, and the steps wait for Run.');
    await page.click('#run');
    await waitForPrompt(page);
    assert.equal(await note(), '');
    await assertCleanAndClose(page);
  });

  test('a step button with no steps does nothing', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(() => {
      for (const id of ['step-first', 'step-back', 'step-forward', 'step-last', 'step-play']) {
        document.getElementById(id).click();
      }
    });
    assert.equal(await page.evaluate(() => document.body.dataset.step), undefined);
    assert.equal(await text(page, '#step-play'), 'Play');
    await assertCleanAndClose(page);
  });

  test('a change of speed while playing applies at once', async () => {
    const page = await openPage(undefined, {
      prepare: (p) => p.evaluateOnNewDocument(() => {
        // The intervals running, by id, with their delays.
        window.intervals = new Map();
        const [set, clear] = [window.setInterval, window.clearInterval];
        window.setInterval = (callback, delay) => {
          const id = set(callback, delay);
          window.intervals.set(id, delay);
          return id;
        };
        window.clearInterval = (id) => {
          window.intervals.delete(id);
          clear(id);
        };
      }),
    });
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    await page.$eval('#step-speed', (slider) => {
      slider.value = slider.min;
    });
    await page.click('#step-play');
    await waitForStep(page, 0);
    const slow = await page.evaluate(() => [...window.intervals.values()]);
    await page.$eval('#step-speed', (slider) => {
      slider.value = slider.max;
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    });
    assert.deepEqual({ slow, fast: await page.evaluate(() => [...window.intervals.values()]) }, { slow: [2400], fast: [240] });
    await waitForStep(page, 6);
    await assertCleanAndClose(page);
  });
});

describe('the page on every screen', () => {
  test('in dark mode the drawing and the tables are dark, and on a phone the step table comes right under the drawing', async () => {
    const page = await openPage(undefined, {
      viewport: { width: 390, height: 844 },
      prepare: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]),
    });
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    const seen = await page.evaluate(() => {
      const light = (colour) => colour.match(/\d+/g).slice(0, 3).reduce((sum, c) => sum + Number(c), 0) / 3;
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      return {
        paper: light(getComputedStyle(document.querySelector('#picture svg > rect')).fill),
        table: light(getComputedStyle(document.querySelector('#prim-table td')).backgroundColor),
        links: light(getComputedStyle(document.querySelector('#graph-text td')).backgroundColor),
        gap: box('#prim-table').top - box('#picture').bottom,
        beforeInputs: box('#prim-table').bottom < box('#arbminim-txt').top,
      };
    });
    assert.ok(seen.paper < 60 && seen.table < 60 && seen.links < 60, `light backgrounds: ${JSON.stringify(seen)}`);
    assert.ok(seen.gap >= 0 && seen.gap < 60, `the step table is ${seen.gap} px under the drawing`);
    assert.ok(seen.beforeInputs, 'the step table comes after the text area');
    await control(page, 'c');
    await waitForState(page, 'ended');
    await assertCleanAndClose(page);
  });

  test('the legend names the picked node\'s link and the entries a join changed, in the drawing\'s colours', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
    await goToStep(page, 1);
    const picked = await page.$eval('#picture .picked .line', (line) => getComputedStyle(line).stroke);
    await goToStep(page, 2);
    const changed = await page.$eval('#picture .node.changed circle', (circle) => getComputedStyle(circle).stroke);
    const legend = await page.evaluate(() => ({
      text: document.querySelector('.legend').textContent.replace(/\s+/g, ' '),
      picked: getComputedStyle(document.querySelector('.legend .mark.picked')).borderColor,
      changed: getComputedStyle(document.querySelector('.legend .mark.changed')).borderColor,
    }));
    assert.match(legend.text, /the node picked at this step and its link \(red\)/);
    assert.match(legend.text, /the nodes whose entries a join changed \(magenta\)/);
    assert.deepEqual([legend.picked, legend.changed], [picked, changed]);
    await assertCleanAndClose(page);
  });
});
