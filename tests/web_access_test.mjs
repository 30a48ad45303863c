// The page for every person: axe-core's WCAG 2.1 A and AA rules in each state of a
// run, the keyboard's path through the page, the status that says what the program
// waits for, the drawing's text alternative, the page's two languages, the reflow
// on narrow screens and at 200 % zoom, and the drawing's contrast. Screenshots at
// three sizes go to the screenshots folder (web_browser.mjs).
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, axeViolations, closeLeftPages, openPage, screenText, screenshots, serveSite, startBrowser,
  stopBrowser, typeLine, waitForPrompt, waitForScreenLine, waitForState, waitUntil,
} from './web_browser.mjs';

// Served over HTTP, since axe-core reads the style sheets, which a page from disk may not.
let server;

before(async () => {
  await startBrowser();
  server = await serveSite();
});

afterEach(closeLeftPages);
after(async () => {
  server?.close();
  await stopBrowser();
});

// The page in English unless asked otherwise, ready once its document is.
function openAccessPage(options = {}) {
  return openPage(server.url, { language: 'en-GB', loaded: 'domcontentloaded', ...options });
}

function waitsFor(page, what) {
  return waitUntil(page, `the program does not wait for ${what}`, (w) => document.body.dataset.waitsFor === w, what);
}

function rejectedFile() {
  const folder = mkdtempSync(path.join(tmpdir(), 'arbminim-file-'));
  const file = path.join(folder, 'graph.txt');
  writeFileSync(file, '4 1\n1 2 x\n');
  return { file, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// Each state of a run, reached from the one before in a page of its own.
const STATES = [
  { name: 'before a run', reach: async () => {} },
  { name: 'at the prompt', reach: (page) => waitsFor(page, 'start-node') },
  { name: 'after the result', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
  } },
  { name: 'at a step', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    await page.click('#step-first');
    await waitUntil(page, 'not at step 0', () => document.body.dataset.step === '0');
  } },
  { name: 'after the end', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    await page.keyboard.press('q');
    await waitForState(page, 'ended');
  } },
  { name: 'a rejected file', reach: async (page) => {
    await waitsFor(page, 'start-node');
    const { file, remove } = rejectedFile();
    await (await page.$('#file')).uploadFile(file);
    await waitUntil(page, 'no rejection', () => document.body.dataset.messages.includes('graf respins'));
    await waitsFor(page, 'start-node');
    remove();
  } },
  { name: 'in Romanian, after the result', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await page.select('#language', 'ro');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
  } },
  { name: 'no file', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await page.click('#no-file');
    await page.click('#run');
    await waitsFor(page, 'start-node');
  } },
  { name: 'a file with a warning of each kind, at a join', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await editBox(page, '4 6\n1 2 010\n2 2 4\n1 8 5\n2 1 7\n3 4 09\n1 3 1\n2 3 1\n');
    await page.click('#run');
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    await page.click('#step-first');
    await page.click('#step-forward');
    await page.click('#step-forward');
    await waitUntil(page, 'not at a join', () => document.querySelector('#cost-matrix tr[data-joined]'));
    await waitUntil(page, 'not every kind of warning', () => new Set([...document.querySelectorAll('#read-warnings li')]
      .map((item) => item.dataset.warning)).size === 6);
  } },
  { name: 'the box edited into a rejected file', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await editBox(page, '4 5\n1 2 3\n1 x 1\n');
    await waitUntil(page, 'no message in place of the drawing', () =>
      document.getElementById('read-rejection').checkVisibility());
  } },
];

// Puts text in the box as an edit.
function editBox(page, text) {
  return page.$eval('#arbminim-txt', (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input'));
  }, text);
}

// The focused element, as its id, "terminal" inside the terminal, or "node N" for a node of the drawing.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (element.closest('#terminal')) {
      return 'terminal';
    }
    return element.dataset?.node ? `node ${element.dataset.node}` : element.id || element.tagName;
  });
}

// Whether the focused element shows a mark of at least 2 px: its outline, the terminal box's, or a node's ring.
function focusMarked(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    const box = element.closest('#terminal-box') || element;
    if (element.dataset?.node) {
      return getComputedStyle(element.querySelector('circle')).stroke === 'rgb(0, 102, 204)';
    }
    const style = getComputedStyle(box);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });
}

async function tabPath(page, key, count) {
  const path = [];
  for (let i = 0; i < count; i++) {
    if (key === 'Shift+Tab') {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press('Tab');
    }
    path.push(await focused(page));
    // Past the page's last control the focus goes to the browser's own, and the document has it.
    assert.ok(path[path.length - 1] === 'BODY' || (await focusMarked(page)), `no visible focus on ${path[path.length - 1]}`);
  }
  return path;
}

function status(page) {
  return page.$eval('#status', (element) => element.textContent);
}

function cursorX(page) {
  return page.evaluate(() => window.term.buffer.active.cursorX);
}

const EXAMPLE_TREE = 'The graph: 4 nodes, 5 links; the tree: 1-3, 3-2, 2-4, total 4';

describe('the page for every person', () => {
  test('Tab and Shift+Tab go round the page, in and out of the terminal, also in the final wait', async () => {
    const page = await openAccessPage();
    await waitsFor(page, 'start-node');
    assert.equal(await focused(page), 'terminal');
    assert.ok(await focusMarked(page), 'the terminal shows its focus');
    // At the prompt each node of the drawing is a button, and there are no steps to export. The
    // records' line buttons are one stop.
    const forward = ['run', 'hide-answer', 'predict', 'fill-table', 'new-exercise', 'share', 'share-link', 'arbminim-txt',
      'file', 'example', 'no-file', 'student-name', 'mark-files', 'BUTTON', 'node 1', 'node 2', 'node 3', 'node 4',
      'export-svg', 'export-png', 'export-graph', 'BODY', 'language', 'node-names', 'terminal'];
    assert.deepEqual(await tabPath(page, 'Tab', forward.length), forward);
    // Backwards, the focus goes from the page's first control to its last.
    const backward = [...forward].reverse().slice(1).filter((stop) => stop !== 'BODY').concat('terminal');
    assert.deepEqual(await tabPath(page, 'Shift+Tab', backward.length), backward);
    // Enter on a node gives it as the start node; in the final wait Tab leaves the terminal and ends nothing.
    await tabPath(page, 'Tab', 17);
    assert.equal(await focused(page), 'node 3');
    await page.keyboard.press('Enter');
    await waitsFor(page, 'key');
    await page.focus('#terminal textarea');
    assert.deepEqual(await tabPath(page, 'Tab', 2), ['run', 'hide-answer']);
    assert.deepEqual(await tabPath(page, 'Shift+Tab', 2), ['run', 'terminal']);
    const shiftTabOut = await tabPath(page, 'Shift+Tab', 1);
    assert.deepEqual(shiftTabOut, ['node-names']);
    assert.equal(await page.evaluate(() => document.body.dataset.waitsFor), 'key', 'Tab is no key for the program');
    await tabPath(page, 'Tab', 1);
    // Escape is one, and ends the wait.
    await page.keyboard.press('Escape');
    await waitForState(page, 'ended');
    await assertCleanAndClose(page);
  });

  test('the step bar and its slider are reached and used by keyboard', async () => {
    const page = await openAccessPage();
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    const path = await tabPath(page, 'Tab', 22);
    assert.deepEqual(path.slice(17), ['step-first', 'step-back', 'step-play', 'step-forward', 'step-last']);
    await page.keyboard.press('Home');
    await waitUntil(page, 'Home on the step bar goes to the first step', () => document.body.dataset.step === '0');
    await page.keyboard.press('Enter');
    await waitUntil(page, 'Enter on the last step button does not go there', () => document.body.dataset.step === '6');
    await tabPath(page, 'Tab', 1);
    assert.equal(await focused(page), 'step-speed');
    await assertCleanAndClose(page);
  });

  test('a tab in pasted text goes into the line, where a typed Tab leaves the terminal', async () => {
    const page = await openAccessPage();
    await waitForPrompt(page);
    const before = await cursorX(page);
    await page.evaluate(() => window.term.paste('\t'));
    await waitUntil(page, 'the pasted tab is not in the line', (x) => window.term.buffer.active.cursorX > x, before);
    assert.equal(await focused(page), 'terminal');
    await assertCleanAndClose(page);
  });

  test('the status, a live region, says what the program waits for at each phase', async () => {
    const page = await openAccessPage();
    assert.deepEqual(await page.$eval('#status', (element) => [element.getAttribute('role'), element.getAttribute('aria-live')]),
      ['status', 'polite']);
    await waitsFor(page, 'start-node');
    assert.equal(await status(page), 'type a start node, 1 to 4, then Enter');
    await typeLine(page, '9');
    await waitUntil(page, 'the invalid node is not explained',
      () => document.body.dataset.messages.includes('nod de inceput invalid'));
    await waitsFor(page, 'start-node');
    assert.ok(await page.$eval('dd[data-message="nod de inceput invalid"]', (element) => element.checkVisibility()),
      'the key to the message shows once it is printed');
    assert.equal(await page.$eval('dd[data-message="graf respins"]', (element) => element.checkVisibility()), false);
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    assert.equal(await status(page), 'press any key to end');
    // xterm.js's screen-reader mode keeps the dialogue's lines in a tree that a screen reader reads.
    await waitUntil(page, "the dialogue is not in the terminal's accessibility tree", () =>
      /nodul de inceput 1.*costul este 4.*arborele de cost minimal 0 3 1 2/s.test(
        document.querySelector('#terminal .xterm-accessibility-tree')?.textContent));
    await page.keyboard.press('q');
    await waitForState(page, 'ended');
    assert.equal(await status(page), 'ended, exit status 0');
    await page.click('#no-file');
    await page.click('#run');
    await waitsFor(page, 'start-node');
    assert.equal(await status(page), 'type a start node, then Enter: the graph is empty, so any answer will do');
    await typeLine(page, 'x');
    await waitsFor(page, 'key');
    await page.keyboard.press('Enter');
    await waitForState(page, 'ended');
    assert.equal(await status(page), 'ended, exit status 1');
    await assertCleanAndClose(page);
  });

  test("the drawing's name and table of links come from the program's tables", async () => {
    const page = await openAccessPage();
    await waitsFor(page, 'start-node');
    const picture = () => page.$eval('#picture svg', (svg) => [svg.getAttribute('role'), svg.getAttribute('aria-label')]);
    assert.deepEqual(await picture(), ['group', 'The graph: 4 nodes, 5 links; no tree']);
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    assert.deepEqual(await picture(), ['img', EXAMPLE_TREE]);
    const table = await page.$$eval('#graph-text tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
    assert.deepEqual(table, [['Link', 'Cost', 'In the tree'], ['1-2', '3', ''], ['1-3', '1', 'pass 1'], ['2-3', '1', 'pass 2'],
      ['2-4', '2', 'pass 3'], ['3-4', '4', '']]);
    assert.equal(await page.$eval('#graph-text caption', (caption) => caption.textContent), 'Links and their costs');
    assert.equal(await page.$$eval('#prim-table thead th[scope="col"]', (cells) => cells.length), 5);
    await page.click('#step-first');
    await waitUntil(page, 'not at step 0', () => document.body.dataset.step === '0');
    assert.deepEqual(await picture(), ['img', 'The graph: 4 nodes, 5 links; no tree']);
    await assertCleanAndClose(page);
  });

  test("the page's words follow the browser's language and the switch; the dialogue stays Romanian", async () => {
    const page = await openAccessPage({ language: 'ro-RO' });
    await waitsFor(page, 'start-node');
    const words = () => page.evaluate(() => [document.documentElement.lang, document.getElementById('run').textContent,
      document.getElementById('status').textContent, document.getElementById('terminal').lang]);
    assert.deepEqual(await words(), ['ro', 'Rulează', 'scrieți un nod de început, de la 1 la 4, apoi Enter', 'ro']);
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    assert.equal(await page.$eval('#step-text', (text) => text.textContent),
      'Nodul 4 intră în arbore prin nodul 2; totalul este acum 4.');
    await waitForScreenLine(page, 'arborele de cost minimal 0 3 1 2 ');
    const dialogue = await screenText(page);
    await page.select('#language', 'en');
    assert.deepEqual(await words(), ['en', 'Run', 'press any key to end', 'ro']);
    assert.equal(await page.$eval('#step-text', (text) => text.textContent), 'Node 4 joins the tree through node 2; the total is now 4.');
    assert.equal(await page.$eval('#picture svg', (svg) => svg.getAttribute('aria-label')), EXAMPLE_TREE);
    assert.equal(await screenText(page), dialogue);
    await assertCleanAndClose(page);
  });

  // Widths of a phone and a small one, and 200 % zoom of a 1280 px window.
  const SCREENS = [
    { name: '320 px', viewport: { width: 320, height: 640 } },
    { name: '390 px', viewport: { width: 390, height: 844 }, screenshot: 'phone-390.png' },
    { name: '200 % zoom', viewport: { width: 640, height: 400, deviceScaleFactor: 2 } },
    { name: '1024x768', viewport: { width: 1024, height: 768 }, screenshot: 'projector-1024x768.png', bothInView: true },
    { name: '1280x800', viewport: { width: 1280, height: 800 }, screenshot: 'desktop-1280x800.png', bothInView: true },
  ];
  for (const screen of SCREENS) {
    test(`at ${screen.name} nothing scrolls sideways or is cut off, and the terminal fills its box`, async () => {
      const page = await openAccessPage({
        viewport: screen.viewport,
        prepare: (p) => p.evaluateOnNewDocument(() => {
          window.layoutShift = 0;
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) {
              window.layoutShift += entry.hadRecentInput ? 0 : entry.value;
            }
          }).observe({ type: 'layout-shift', buffered: true });
        }),
      });
      await waitsFor(page, 'start-node');
      await typeLine(page, '1');
      await waitsFor(page, 'key');
      const layout = await page.evaluate(() => {
        const terminal = document.getElementById('terminal').getBoundingClientRect();
        const cell = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
        const picture = document.querySelector('#picture svg').getBoundingClientRect();
        const clipped = [...document.querySelectorAll('body *')].filter((element) => {
          const style = getComputedStyle(element);
          return ['hidden', 'clip'].includes(style.overflowX) && element.scrollWidth > element.clientWidth + 1 &&
            !element.closest('#terminal');
        }).map((element) => element.id || element.className);
        const small = [...document.querySelectorAll('button, input, select')].filter((element) => {
          const box = element.getBoundingClientRect();
          return element.checkVisibility() && (box.width < 24 || box.height < 24);
        }).map((element) => element.id);
        return {
          sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          clipped, small,
          terminal: { left: terminal.left, right: terminal.right, bottom: terminal.bottom },
          screen: { width: cell.width, height: cell.height },
          rows: window.term.rows, cols: window.term.cols,
          picture: { right: picture.right, bottom: picture.bottom, width: picture.width },
          shift: window.layoutShift,
        };
      });
      console.log(`${screen.name}: ${layout.cols}x${layout.rows} cells, drawing ${Math.round(layout.picture.width)} px, ` +
        `layout shift ${layout.shift.toFixed(4)}`);
      assert.equal(layout.sideways, 0, 'the page scrolls sideways');
      assert.deepEqual(layout.clipped, [], 'a box cuts off its content');
      assert.deepEqual(layout.small, [], 'a control is smaller than 24 by 24 px');
      // The fit add-on gives the terminal all the whole cells its box holds, and no more.
      const inner = layout.terminal.right - layout.terminal.left - 8;
      assert.ok(layout.screen.width <= inner && layout.screen.width > inner - 2 * (layout.screen.width / layout.cols) - 20,
        `the terminal's ${layout.cols} columns do not fill its box`);
      assert.ok(layout.rows >= 10, 'the terminal has fewer rows than the dialogue needs');
      assert.ok(layout.shift < 0.01, `the page shifted by ${layout.shift} while it loaded`);
      if (screen.bothInView) {
        assert.ok(layout.terminal.bottom <= screen.viewport.height, 'the terminal is not in view');
        assert.ok(layout.picture.bottom <= screen.viewport.height && layout.picture.right <= screen.viewport.width,
          'the drawing is not in view');
      }
      if (screen.screenshot) {
        mkdirSync(screenshots, { recursive: true });
        await page.screenshot({ path: path.join(screenshots, screen.screenshot) });
      }
      await assertCleanAndClose(page);
    });
  }

  for (const scheme of ['light', 'dark']) test(`in ${scheme} mode every line and ring of the drawing keeps a contrast of 3:1 against its background`, async () => {
    const page = await openAccessPage({
      prepare: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]),
    });
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    // Step 2 has links of all three kinds: the tree's, the candidates', and the thin ones.
    await page.click('#step-first');
    await page.click('#step-forward');
    await page.click('#step-forward');
    await waitUntil(page, 'not at step 2', () => document.body.dataset.step === '2');
    const colours = await page.evaluate(() => {
      const background = getComputedStyle(document.querySelector('#picture svg > rect')).fill;
      const strokes = [...document.querySelectorAll('#picture [data-link] .line, #picture .node circle')].map((element) =>
        [element.closest('[data-link]')?.getAttribute('class') ?? 'node', getComputedStyle(element).stroke]);
      return { background, strokes };
    });
    const luminance = (colour) => {
      const [r, g, b] = colour.match(/\d+/g).slice(0, 3).map((c) => {
        const v = Number(c) / 255;
        return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const contrast = (a, b) => {
      const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return (high + 0.05) / (low + 0.05);
    };
    const kinds = new Map();
    for (const [kind, stroke] of colours.strokes) {
      kinds.set(kind, Math.min(kinds.get(kind) ?? Infinity, contrast(stroke, colours.background)));
    }
    console.log(`${scheme}: contrast against the drawing's background: ${[...kinds].map(([k, c]) => `${k} ${c.toFixed(2)}`).join(', ')}`);
    assert.deepEqual([...kinds.keys()].map((kind) => kind.split(' ')[0]).sort().filter((k, i, a) => a.indexOf(k) === i),
      ['candidate', 'node', 'thin', 'tree']);
    for (const [kind, ratio] of kinds) {
      assert.ok(ratio >= 3, `${kind} has a contrast of ${ratio.toFixed(2)}`);
    }
    await assertCleanAndClose(page);
  });

  test('dark mode keeps axe-core content; print gives the drawing and the tables without the controls', async () => {
    const page = await openAccessPage({
      prepare: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]),
    });
    await waitsFor(page, 'start-node');
    await typeLine(page, '1');
    await waitsFor(page, 'key');
    assert.notEqual(await page.$eval('body', (body) => getComputedStyle(body).backgroundColor), 'rgb(255, 255, 255)');
    assert.deepEqual(await axeViolations(page), []);
    await page.emulateMediaType('print');
    const shown = await page.evaluate(() => Object.fromEntries(['#picture svg', '#prim-table', '#graph-text', '#terminal-box',
      '#run', '#inputs', '#steps', '#export-files'].map((selector) => [selector,
      document.querySelector(selector).checkVisibility()])));
    assert.deepEqual(shown, { '#picture svg': true, '#prim-table': true, '#graph-text': true, '#terminal-box': false,
      '#run': false, '#inputs': false, '#steps': false, '#export-files': false });
    await page.emulateMediaType(null);
    // puppeteer's own call knows no forced-colors; the protocol does.
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    assert.equal(await page.$eval('#terminal .xterm', (element) => getComputedStyle(element).forcedColorAdjust), 'none',
      'in forced colours the terminal keeps its cursor');
    await assertCleanAndClose(page);
  });

  test('axe-core finds no violation of WCAG 2.1 A and AA in any state of a run', async () => {
    const found = {};
    for (const state of STATES) {
      const page = await openAccessPage();
      await state.reach(page);
      found[state.name] = await axeViolations(page);
      console.log(`axe, ${state.name}: ${found[state.name].length} violations`);
      await assertCleanAndClose(page);
    }
    assert.deepEqual(found, Object.fromEntries(STATES.map((state) => [state.name, []])));
  });
});
