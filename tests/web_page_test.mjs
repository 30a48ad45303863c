// The web page, opened from disk in headless Chromium and used as a person would:
// keys typed into its terminal, the terminal's screen read back cell by cell,
// the picture read from the page. Any page error, and any request for something
// outside the site's folder, fails the test.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
// Screenshots of the example and of a complete graph go to ARBMINIM_SITE/../screenshots.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, control, exitStatus, openPage, screen, site, startBrowser, stopBrowser, typeLine, waitForPrompt,
  waitForScreenLine, waitForState, waitUntil,
} from './web_browser.mjs';

const screenshots = path.join(site, '..', 'screenshots');

before(startBrowser);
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

async function runWithGraph(page, text) {
  await page.$eval('#arbminim-txt', (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input'));
  }, text);
  await page.click('#run');
  await waitForPrompt(page);
  await page.focus('#terminal textarea');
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
    const costs = await page.$$eval('#picture .costs text', (texts) => texts.map((text) => text.textContent).sort());
    assert.deepEqual(costs, ['1', '1', '2', '3', '4']);
    assert.equal(await page.$eval('#picture [data-link="3-4"] title', (title) => title.textContent), '3 - 4: 4');
    await saveScreenshot(page, 'example.png');
    await page.keyboard.press('q');
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    // The key is not echoed, and the program ended the line it left open.
    assert.deepEqual(await screen(page), { lines: [...EXAMPLE_RESULT, ''], cursor: [0, 4] });
    assert.equal((await drawnLinks(page)).tree.length, 3, 'the picture stays after the run');
    await page.keyboard.type('7');
    assert.deepEqual((await screen(page)).lines, [...EXAMPLE_RESULT, ''], 'keys do nothing once the run has ended');
    await assertCleanAndClose(page);
  });

  test('served by a plain static web server, the page runs the same', async () => {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };
    const server = createServer((request, response) => {
      try {
        const name = path.join(site, path.normalize(new URL(request.url, 'http://x').pathname));
        const body = readFileSync(name);
        response.writeHead(200, { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream' });
        response.end(body);
      } catch {
        response.writeHead(404);
        response.end();
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    try {
      const page = await openPage(`http://127.0.0.1:${server.address().port}/`);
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
    assert.deepEqual(await drawnLinks(page), { links: [], tree: [] }, 'nothing is left of the run before');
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
    assert.deepEqual((await screen(page)).cursor, [0, 4], 'no byte of the arrow is left over or echoed');
    await assertCleanAndClose(page);
  });

  test('pasted text is typed line by line, and what is typed ahead counts as the key', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(() => window.term.paste('9\n2\nq'));
    await waitForState(page, 'ended');
    assert.equal(await exitStatus(page), '0');
    assert.deepEqual((await screen(page)).lines, [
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
    assert.deepEqual(await screen(page), {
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
    assert.deepEqual(await screen(page), { lines: ['ok', 'nodul de inceput 12^C'], cursor: [21, 1] });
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
