// The page as a teacher uses it before a class: the program's own code beside the
// step, its lines read against src/tree.cpp, and beside the table at 1280x800; the
// projector's view at 1024x768 with a clicker's keys; the handouts, the passes and the
// worksheet with its key, printed to PDF on A4. axe-core checks each of the new controls' states.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, axeViolations, closeLeftPages, openPage, readUntil, runWithGraph, screen, serveSite,
  startBrowser, stopBrowser, typeLine, waitForPrompt, waitForScreenLine, waitForState, waitUntil,
} from './web_browser.mjs';

const readProjectFile = (name) => readFileSync(new URL(`../${name}`, import.meta.url), 'utf8');
const EXAMPLE = readProjectFile('examples/arbminim.txt');
const NINETEEN = readProjectFile('examples/nineteen-nodes.txt');
const DISCONNECTED = readProjectFile('examples/disconnected.txt');

// Served over HTTP, for axe-core.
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

const body = (page) => page.evaluate(() => ({ ...document.body.dataset }));

// Runs the graph from a start node until its steps are shown.
async function buildFrom(page, graph, start) {
  await runWithGraph(page, graph);
  await typeLine(page, String(start));
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
}

async function goToStep(page, step) {
  await page.evaluate(() => document.getElementById('step-first').click());
  for (let i = 0; i < step; i++) {
    await page.evaluate(() => document.getElementById('step-forward').click());
  }
  await waitUntil(page, `not at step ${step}`, (s) => document.body.dataset.step === s, String(step));
}

// A function of src/tree.cpp as written: from the line at the left margin that names
// it to the brace that closes its body; and the number of its first line.
function functionInSource(source, name) {
  const lines = source.split('\n');
  const first = lines.findIndex((line) => /^\S/.test(line) && !line.startsWith('//') && line.includes(` ${name}(`));
  assert.ok(first >= 0, `src/tree.cpp defines ${name}`);
  let depth = 0;
  for (let i = first; i < lines.length; i++) {
    depth += lines[i].split('{').length - lines[i].split('}').length;
    if (depth === 0 && lines[i].includes('}')) {
      return { line: first + 1, text: lines.slice(first, i + 1).join('\n') };
    }
  }
  assert.fail(`${name} has no end`);
}

const SHOWN_FUNCTIONS = ['seed_tree', 'select_nearest', 'join_tree', 'update_nearest'];
// The functions each kind of step ran.
const RAN = { seed: ['seed_tree'], select: ['select_nearest'], join: ['join_tree', 'update_nearest'] };

// The lines marked at each step, as function and text: the page's own marks.
function markedLines(page) {
  return page.$$eval('#source [data-current]', (lines) =>
    lines.map((line) => `${line.closest('[data-function]').dataset.function}: ${line.textContent.trim()}`));
}

const currentFunctions = async (page) => [...new Set((await markedLines(page)).map((line) => line.split(':')[0]))];

// The lines that a step runs, as src/tree.cpp writes them.
const SEED_LOOP = ['seed_tree: for (std::int32_t i = 1; i <= node_count; ++i) {', 'seed_tree: if (i != start) {',
  'seed_tree: nearest_tree_node[i] = start;'];
const SELECT_COMPARISON = 'select_nearest: if (nearest != 0 && cost_matrix[i][nearest] < cheapest) {';
const SELECT_TAKES = ['select_nearest: cheapest = cost_matrix[i][nearest];', 'select_nearest: chosen = i;',
  'select_nearest: node = chosen;'];
const JOIN = ['join_tree: parent[node] = nearest_tree_node[node];', 'join_tree: total_cost += last_link_cost;',
  'join_tree: nearest_tree_node[node] = 0;',
  'update_nearest: if (nearest != 0 && cost_matrix[i][new_node] < cost_matrix[i][nearest]) {'];
const REPOINT = 'update_nearest: nearest_tree_node[i] = new_node;';
const RAN_JOIN = 'At this step the program ran join_tree and then update_nearest';

// Steps of real runs, from node 1: the lines marked and what #source-now says.
const MARKED_CASES = [
  { name: 'the seed', graph: EXAMPLE, step: 0, lines: SEED_LOOP, said: 'At this step the program ran seed_tree.' },
  { name: 'a select that takes node 3', graph: EXAMPLE, step: 1, lines: [SELECT_COMPARISON, ...SELECT_TAKES],
    said: 'At this step the program ran select_nearest.' },
  { name: 'a join that re-points nodes 2 and 4', graph: EXAMPLE, step: 2, lines: [...JOIN, REPOINT],
    said: `${RAN_JOIN}, which re-pointed nodes 2 and 4.` },
  { name: 'a join that re-points node 4 alone', graph: EXAMPLE, step: 4, lines: [...JOIN, REPOINT],
    said: `${RAN_JOIN}, which re-pointed node 4.` },
  { name: 'a join that re-points no node', graph: EXAMPLE, step: 6, lines: JOIN,
    said: `${RAN_JOIN}, which re-pointed no node.` },
  { name: 'a select that finds no node', graph: DISCONNECTED, step: 5, lines: [SELECT_COMPARISON],
    said: 'At this step the program ran select_nearest.' },
];

describe("the program's code beside the step", () => {
  test('each function is shown as src/tree.cpp writes it, each line beside its number, outside its text', async () => {
    const source = readProjectFile('src/tree.cpp');
    const page = await openPage();
    const shown = await page.$$eval('#source [data-function]', (elements) =>
      elements.map((element) => ({ name: element.dataset.function, text: element.textContent })),
    );
    assert.deepEqual(shown.map((element) => element.name), SHOWN_FUNCTIONS);
    for (const { name, text } of shown) {
      const { line, text: written } = functionInSource(source, name);
      assert.equal(text, written, name);
      // The numbers as a screen reader reads them, each before its line.
      const tree = await page.accessibility.snapshot({
        root: await page.$(`#source [data-function="${name}"]`),
        interestingOnly: false,
      });
      const read = [];
      const walk = (node) => (node.role === 'StaticText' ? read.push(node.name) : node.children?.forEach(walk));
      walk(tree);
      const lines = written.split('\n');
      assert.deepEqual(read, lines.flatMap((text, i) => [String(line + i), i < lines.length - 1 ? `${text}\n` : text]),
        `${name}, line by line`);
    }
    await assertCleanAndClose(page);
  });

  test('the lines each kind of step ran are marked, in the functions it ran, at every step of two graphs',
    async () => {
      const page = await openPage();
      await runWithGraph(page, EXAMPLE);
      assert.deepEqual(await markedLines(page), [], 'at the prompt no step has run');
      for (const graph of [EXAMPLE, DISCONNECTED]) {
        await buildFrom(page, graph, 1);
        const kinds = new Set();
        for (let step = 0; step < Number((await body(page)).steps); step++) {
          await goToStep(page, step);
          const { stepKind } = await body(page);
          kinds.add(stepKind);
          assert.deepEqual(await currentFunctions(page), RAN[stepKind], `step ${step}, a ${stepKind} step`);
          const said = await page.$eval('#source-now', (element) => element.textContent);
          assert.ok(RAN[stepKind].every((name) => said.includes(name)), `#source-now names ${RAN[stepKind]}: ${said}`);
        }
        assert.deepEqual([...kinds].sort(), ['join', 'seed', 'select']);
      }
      for (const { name, graph, step, lines, said } of MARKED_CASES) {
        await buildFrom(page, graph, 1);
        await goToStep(page, step);
        assert.deepEqual(await markedLines(page), lines, name);
        assert.equal(await page.$eval('#source-now', (element) => element.textContent), said, name);
      }
      await assertCleanAndClose(page);
    });

  test('#source-beside brings the marked lines beside the table, in view with the step bar at 1280x800', async () => {
    const screenBox = { width: 1280, height: 800 };
    const page = await openPage(undefined, { viewport: screenBox });
    await buildFrom(page, EXAMPLE, 1);
    // Whether each of these is wholly in the window.
    const inView = () => page.evaluate((selectors) => selectors.flatMap((selector) =>
      [...document.querySelectorAll(selector)].map((element) => {
        const box = element.getBoundingClientRect();
        // A pixel's give, for the boxes' fractions.
        return [selector, box.top > -1 && box.left > -1 && box.bottom < innerHeight + 1 && box.right < innerWidth + 1];
      })), ['#steps', '#prim-table', '#source [data-current]']);
    await goToStep(page, 2);
    assert.ok((await inView(page)).some(([, seen]) => !seen), 'apart before the button is pressed');
    const pressed = () => page.$eval('#source-beside', (button) => button.getAttribute('aria-pressed'));
    assert.equal(await pressed(), 'false');
    await page.$eval('#source-beside', (button) => button.scrollIntoView());
    await page.click('#source-beside');
    assert.equal(await pressed(), 'true');
    for (let step = 0; step < Number((await body(page)).steps); step++) {
      await goToStep(page, step);
      const seen = await inView(page);
      assert.ok(seen.length > 2 && seen.every(([, shown]) => shown), `step ${step}: ${JSON.stringify(seen)}`);
    }
    await page.click('#source-beside');
    assert.equal(await pressed(), 'false');
    assert.deepEqual(await page.$$eval('#source [data-function]', (all) => all.map((code) => code.checkVisibility())),
      SHOWN_FUNCTIONS.map(() => true), 'every function shown again');
    await assertCleanAndClose(page);
  });
});

const HALL = { width: 1024, height: 768 };

// At each step in turn from the first, in the projector's view: the smallest node number,
// cost and sentence as drawn, in px (the font's size times the drawing's scale, read from
// its box), and the boxes of the drawing, the table, the sentence and the terminal.
function projectedSteps(page) {
  return page.evaluate(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
    const seen = [];
    document.getElementById('step-first').click();
    do {
      const svg = document.querySelector('#picture svg');
      const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      const smallest = (selector) =>
        Math.min(...[...svg.querySelectorAll(selector)].map((text) => parseFloat(getComputedStyle(text).fontSize))) *
        scale;
      seen.push({
        step: document.body.dataset.step,
        node: smallest('[data-node] text'),
        cost: smallest('.costs .cost'),
        sentence: parseFloat(getComputedStyle(document.getElementById('step-text')).fontSize),
        picture: box('#picture svg'),
        table: box('#prim-table'),
        text: box('#step-text'),
        terminal: box('#terminal-box'),
        page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      });
      document.getElementById('step-forward').click();
    } while (document.body.dataset.step !== seen.at(-1).step);
    return seen;
  });
}

const inside = (box) => box.left >= 0 && box.top >= 0 && box.right <= HALL.width && box.bottom <= HALL.height;
const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// The state of the page that leaving the projector's view gives back.
function pageAsItIs(page) {
  return page.evaluate(() => ({
    boxes: ['header', '#terminal-box', '#run-line', '#inputs', '#prim-table', '#glossary', '#steps', '#step-text',
      '#picture', '.legend', '#export-files', '#source', '#graph-text'].map((selector) =>
      JSON.stringify(document.querySelector(selector).getBoundingClientRect())),
    scroll: [window.scrollX, window.scrollY],
    terminal: [window.term.cols, window.term.rows],
    focus: document.activeElement.id,
    pressed: document.getElementById('present').getAttribute('aria-pressed'),
  }));
}

const stepShown = async (page) => Number((await body(page)).step);

describe('for a projector', () => {
  test('at 1024x768 the drawing, the table and the sentence take the width, large enough for a hall', async () => {
    const page = await openPage(undefined, { viewport: HALL });
    assert.equal(await page.$eval('#present', (button) => button.disabled), true, 'nothing to present before the steps');
    // The smallest sizes in px: node numbers and costs for up to 10 nodes and for 19; the sentence.
    for (const { graph, node, cost } of [{ graph: EXAMPLE, node: 16, cost: 14 }, { graph: NINETEEN, node: 12, cost: 10 }]) {
      await buildFrom(page, graph, 1);
      await page.click('#present');
      await waitUntil(page, 'the terminal does not shrink', () => window.term.rows <= 5);
      for (const seen of await projectedSteps(page)) {
        const at = `at step ${seen.step}: ${JSON.stringify(seen)}`;
        assert.ok(seen.node >= node && seen.cost >= cost && seen.sentence >= 20, `sizes ${at}`);
        assert.ok([seen.picture, seen.table, seen.text, seen.terminal].every(inside), `all on the screen ${at}`);
        assert.deepEqual(seen.page, [HALL.width, HALL.height], `nothing beyond the screen ${at}`);
        assert.ok(!meet(seen.picture, seen.table) && !meet(seen.table, seen.terminal) && !meet(seen.text, seen.picture),
          `no overlap ${at}`);
        assert.ok(seen.text.width >= 0.95 * HALL.width && seen.table.right - seen.picture.left >= 0.9 * HALL.width,
          `the screen's width ${at}`);
        assert.ok(seen.terminal.height <= 100, `the terminal's last lines ${at}`);
      }
      await page.click('#present');
    }
    await assertCleanAndClose(page);
  });

  test('the button or Escape leaves the view and gives the page back as it was, the terminal too', async () => {
    const page = await openPage(undefined, { viewport: HALL });
    await buildFrom(page, EXAMPLE, 1);
    await waitForScreenLine(page, 'arborele de cost minimal 0 3 1 2 ');
    for (const leave of [() => page.click('#present'), () => page.keyboard.press('Escape')]) {
      await page.$eval('#present', (button) => button.scrollIntoView());
      await page.focus('#present');
      const before = await pageAsItIs(page);
      const lines = (await screen(page)).lines;
      assert.ok(before.scroll[1] > 0, 'the page was scrolled');
      await page.keyboard.press('Enter');
      await waitUntil(page, 'the terminal does not shrink', () => window.term.rows <= 5);
      assert.equal((await body(page)).present, '1');
      await leave();
      await waitUntil(page, 'the terminal keeps its last lines', (rows) => window.term.rows === rows, before.terminal[1]);
      assert.equal((await body(page)).present, undefined);
      assert.deepEqual(await pageAsItIs(page), before);
      assert.deepEqual((await screen(page)).lines, lines);
    }
    await assertCleanAndClose(page);
  });

  test("the printed tree keeps every parent whatever the terminal's width: in the view, after it, in a narrow window",
    async () => {
      const page = await openPage(undefined, { viewport: HALL });
      await buildFrom(page, NINETEEN, 12);
      // The result line as the program wrote it, the rows it wraps onto joined.
      const resultLine = () => page.evaluate(() => {
        const buffer = window.term.buffer.active;
        let line = '';
        for (let y = 0; y < buffer.length; y++) {
          const row = buffer.getLine(y);
          line = (row.isWrapped ? line : '') + row.translateToString(true);
          if (line.startsWith('arborele de cost minimal ') && !buffer.getLine(y + 1)?.isWrapped) {
            return line;
          }
        }
        return null;
      });
      const printed = await readUntil(resultLine, (line) => /^arborele de cost minimal (\d+ ){19}$/.test(line));
      assert.match(printed, /^arborele de cost minimal (\d+ ){19}$/);
      const widths = [];
      const seen = async (where) => {
        widths.push(await page.evaluate(() => window.term.cols));
        assert.equal(await resultLine(), printed, where);
      };
      for (let press = 1; press <= 2; press++) {
        await page.click('#present');
        await waitUntil(page, 'the terminal does not shrink', () => window.term.rows <= 5);
        await seen(`in the projector's view, press ${press}`);
        await page.keyboard.press('Escape');
        await waitUntil(page, 'the terminal does not grow back', () => window.term.rows > 5);
        await seen(`after the projector's view, press ${press}`);
      }
      await page.setViewport({ width: 500, height: 768 });
      await waitUntil(page, 'the terminal keeps its width', (cols) => window.term.cols !== cols, widths.at(-1));
      await seen('in a window 500 px wide');
      assert.ok(Math.min(...widths, await page.evaluate(() => window.term.cols)) < printed.length,
        `the line never had to wrap: ${widths}`);
      await assertCleanAndClose(page);
    });

  test('Escape on a blank screen leaves the view with the page shown; back in the view, B blanks and lifts again',
    async () => {
      const page = await openPage(undefined, { viewport: HALL });
      await buildFrom(page, EXAMPLE, 1);
      await page.$eval('#present', (button) => button.scrollIntoView());
      await page.focus('#present');
      // What is on top at the middle of #present, which the view shows too: the button, or the blank.
      const seen = () => page.evaluate(() => {
        const box = document.getElementById('present').getBoundingClientRect();
        const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return { present: document.body.dataset.present === '1', onTop: top.id || top.tagName.toLowerCase() };
      });
      const steps = [
        ['Enter', { present: true, onTop: 'present' }],
        ['b', { present: true, onTop: 'body' }],
        ['Escape', { present: false, onTop: 'present' }],
        ['Enter', { present: true, onTop: 'present' }],
        ['b', { present: true, onTop: 'body' }],
        ['b', { present: true, onTop: 'present' }],
        ['Escape', { present: false, onTop: 'present' }],
      ];
      const keys = [];
      for (const [key, want] of steps) {
        await page.keyboard.press(key);
        keys.push(key);
        assert.deepEqual(await seen(), want, `in the view, and on top of #present, after ${keys.join(', ')}`);
      }
      await assertCleanAndClose(page);
    });

  test("a clicker's keys step in the view; B and . blank the screen", async () => {
    const page = await openPage(undefined, { viewport: HALL });
    await buildFrom(page, EXAMPLE, 1);
    await goToStep(page, 2);
    // Outside the projector's view the keys are the page's own.
    await page.focus('#present');
    await page.keyboard.press('PageDown');
    assert.equal(await stepShown(page), 2, 'PageDown outside the view');
    await page.keyboard.press('Space');
    assert.equal((await body(page)).present, '1', 'Space on the button presses it');
    const keys = [['PageDown', 3], ['Space', 4], ['ArrowRight', 5], ['PageUp', 4], ['ArrowLeft', 3],
      ['b', 3, '1'], ['PageDown', 3, '1'], ['.', 3], ['.', 3, '1'], ['ArrowLeft', 3, '1'], ['b', 3], ['ArrowRight', 4]];
    for (const [key, step, blank] of keys) {
      await page.keyboard.press(key);
      const { present, blank: blanked } = await body(page);
      assert.deepEqual([await stepShown(page), blanked, present], [step, blank, '1'], `after ${key}`);
    }
    await page.keyboard.press('b');
    assert.deepEqual(await page.evaluate(() => {
      const cover = getComputedStyle(document.body, '::after');
      return [cover.position, cover.backgroundColor, cover.width, cover.height];
    }), ['fixed', 'rgb(0, 0, 0)', `${HALL.width}px`, `${HALL.height}px`], 'the blank covers the screen');
    await page.keyboard.press('b');
    // Out of the view, in the terminal every key is the program's: B blanks nothing, and ends its wait for a key.
    await page.keyboard.press('Escape');
    await page.focus('#terminal textarea');
    await page.keyboard.press('b');
    await waitForState(page, 'ended');
    assert.deepEqual([await stepShown(page), (await body(page)).blank], [4, undefined]);
    await assertCleanAndClose(page);
  });
});

// The step shown on screen as a student reads it: the sentence, the table's cells with
// those marked changed, and the drawing's marks of each node and link, in any order.
function screenStep(page) {
  return page.evaluate(() => ({
    sentence: document.getElementById('step-text').textContent,
    cells: [...document.querySelectorAll('#prim-table tbody tr')].map((row) =>
      [...row.cells].map((cell) => ({ text: cell.textContent, changed: cell.classList.contains('changed') }))),
    drawing: [...document.querySelectorAll('#picture [data-node], #picture [data-link]')].map((part) =>
      `${part.dataset.node ?? part.dataset.link} ${part.getAttribute('class')}`).sort(),
  }));
}

// The passes' blocks, read as screenStep reads the screen.
function sheets(page) {
  return page.$$eval('.pass-sheet', (blocks) => blocks.map((block) => ({
    step: block.dataset.step,
    sentence: block.querySelector('.sheet-sentence').textContent,
    cells: [...block.querySelectorAll('tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
    drawing: [...block.querySelectorAll('svg [data-node], svg [data-link]')].map((part) =>
      `${part.dataset.node ?? part.dataset.link} ${part.getAttribute('class')}`).sort(),
    named: block.querySelector('svg').getAttribute('aria-label'),
  })));
}

// The worksheet as printed: its drawing's parts, its links, and the rows of its table and of the key's, each
// row's cells as text (the pass, the node that joins and through which, then each node's nearest and cost).
function worksheetPrinted(page) {
  return page.evaluate(() => {
    const rows = (table) => table && [...table.querySelectorAll('tbody tr')].map((row) =>
      [...row.cells].map((cell) => cell.textContent));
    return {
      drawing: [...document.querySelectorAll('.worksheet svg [data-node], .worksheet svg [data-link]')].map((part) =>
        `${part.dataset.node ?? part.dataset.link} ${part.getAttribute('class')}`).sort(),
      links: [...document.querySelectorAll('.worksheet .sheet-links li')].map((item) => item.textContent),
      sheet: rows(document.querySelector('.worksheet table')),
      key: rows(document.querySelector('.answer-key table')),
    };
  });
}

// The drawing's parts as at the prompt, with no tree yet (and none to pick on paper): the example drawn again
// in a page of its own.
async function drawingWithNoTree(page) {
  const prompt = await page.browser().newPage();
  await prompt.goto(page.url());
  await waitForPrompt(prompt);
  const parts = await prompt.$$eval('#picture svg [data-node], #picture svg [data-link]', (all) =>
    all.map((part) => `${part.dataset.node ?? part.dataset.link} ${part.getAttribute('class').replace(' pickable', '')}`)
      .sort());
  await prompt.close();
  return parts;
}

// Whether each of these is shown, in the media type of the moment.
function visible(page, selectors) {
  return page.evaluate((list) => Object.fromEntries(list.map((selector) =>
    [selector, document.querySelector(selector)?.checkVisibility() ?? null])), selectors);
}

// A node's two cells on the worksheet from the screen's row of that step: its nearest tree node and the cost.
const nodeCells = ([, inTree, nearest, cost]) => (inTree.text === 'yes' ? ['-', '-'] : [nearest.text,
  cost.text === 'no link yet' ? '∞' : cost.text]);

const printButtons = (page) => page.evaluate(() => {
  window.printed = 0;
  window.print = () => window.printed++;
});

describe('handouts', () => {
  test('the passes print a block for each step as the screen shows it, the worksheet the exam\'s table, until afterprint',
    async () => {
      const page = await openPage();
      await printButtons(page);
      assert.deepEqual(await page.$$eval('#print-passes, #print-worksheet', (buttons) => buttons.map((b) => b.disabled)),
        [true, true], 'nothing to print before the steps');
      await buildFrom(page, EXAMPLE, 1);
      const count = Number((await body(page)).steps);
      const noTree = await drawingWithNoTree(page);
      const shown = [];
      for (let step = 0; step < count; step++) {
        await goToStep(page, step);
        shown.push({ ...await screenStep(page), kind: (await body(page)).stepKind });
      }
      await page.click('#print-passes');
      const blocks = await sheets(page);
      assert.equal(blocks.length, count, 'a block for each step');
      blocks.forEach((block, step) => {
        assert.equal(block.step, String(step));
        assert.equal(block.sentence, shown[step].sentence, `step ${step}'s sentence`);
        assert.deepEqual(block.drawing, shown[step].drawing, `step ${step}'s drawing`);
        assert.match(block.named, /^The graph: 4 nodes, 5 links/);
        assert.deepEqual(block.cells, shown[step].cells.map((row) => row.map((cell) => cell.text)), `step ${step}'s table`);
      });
      await page.click('#print-worksheet');
      assert.equal(await page.evaluate(() => window.printed), 2, 'each button prints');
      assert.equal(await page.$$eval('.pass-sheet', (all) => all.length), 0, 'the worksheet alone');
      const printed = await worksheetPrinted(page);
      assert.deepEqual(printed.drawing, noTree, 'the graph with no tree');
      assert.deepEqual(printed.links, ['1-2: 3', '1-3: 1', '2-3: 1', '2-4: 2', '3-4: 4']);
      // The start's row filled, then a row for each pass, empty but for its number.
      const seedRow = ['start', '1', '-', ...shown[0].cells.flatMap(nodeCells)];
      assert.deepEqual(seedRow, ['start', '1', '-', '-', '-', '1', '3', '1', '1', '1', '∞']);
      assert.deepEqual(printed.sheet, [seedRow, ...[1, 2, 3].map((pass) => [String(pass), ...Array(10).fill('')])]);
      // The key: after each join, the node that joined and through which, and the screen's table.
      const joins = shown.filter((step) => step.kind === 'join');
      const joined = [['3', '1'], ['2', '3'], ['4', '2']];
      assert.deepEqual(printed.key, [seedRow, ...joins.map((step, i) =>
        [String(i + 1), ...joined[i], ...step.cells.flatMap(nodeCells)])]);
      // The print view holds the blocks alone; the screen never shows them.
      const parts = ['.worksheet', '.worksheet svg', '.answer-key table', 'main', 'header'];
      assert.deepEqual(await visible(page, parts),
        { '.worksheet': false, '.worksheet svg': false, '.answer-key table': false, main: true, header: true });
      await page.emulateMediaType('print');
      assert.deepEqual(await visible(page, parts),
        { '.worksheet': true, '.worksheet svg': true, '.answer-key table': true, main: false, header: false });
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
      assert.equal(await page.$$eval('#pass-sheets', (all) => all.length), 0, 'gone after the print');
      // The screen's own print of one step is as it was.
      assert.deepEqual(await visible(page, ['#picture svg', '#prim-table', '#teaching', '#steps']),
        { '#picture svg': true, '#prim-table': true, '#teaching': false, '#steps': false });
      await page.emulateMediaType(null);
      await assertCleanAndClose(page);
    });

  test('while the answer is hidden, the passes stop at the step shown and the worksheet has no key', async () => {
    const page = await openPage();
    await printButtons(page);
    await page.click('#hide-answer');
    await buildFrom(page, EXAMPLE, 1);
    assert.equal((await body(page)).answer, 'hidden');
    await goToStep(page, 2);
    await page.click('#print-passes');
    assert.deepEqual((await sheets(page)).map((block) => block.step), ['0', '1', '2']);
    await page.click('#print-worksheet');
    const printed = await worksheetPrinted(page);
    assert.equal(printed.key, null, 'no key');
    assert.deepEqual(printed.sheet.slice(1).map((row) => row.slice(1).join('')), ['', '', ''], 'the rows left empty');
    await assertCleanAndClose(page);
  });

  // A4's width inside the 1 cm margins, upright and on its side, in CSS px, for the sizes as printed.
  const PRINTED_WIDTH = Math.floor((190 / 25.4) * 96);
  const LANDSCAPE_WIDTH = Math.floor((277 / 25.4) * 96);
  // The smallest text of the handouts in the print view, in pt: the text outside the drawings, and the drawings'
  // node numbers as scaled; and the widest table, in px.
  const printedSizes = (page) => page.evaluate(() => {
    const pt = (element, scale = 1) => (parseFloat(getComputedStyle(element).fontSize) * scale * 3) / 4;
    const texts = [...document.querySelectorAll('#pass-sheets *')].filter((element) => !element.closest('svg') &&
      [...element.childNodes].some((child) => child.nodeType === Node.TEXT_NODE && child.textContent.trim()));
    const nodes = [...document.querySelectorAll('#pass-sheets svg')].flatMap((svg) => {
      const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      return [...svg.querySelectorAll('[data-node] text')].map((text) => pt(text, scale));
    });
    const widths = [...document.querySelectorAll('#pass-sheets table')].map((table) => table.offsetWidth);
    return { text: Math.min(...texts.map((element) => pt(element))), nodes: Math.min(...nodes), widest: Math.max(...widths) };
  });
  // The pages printed to PDF on A4 (and the style sheet's landscape pages), each 'upright' or 'landscape'.
  const pdfPages = async (page) =>
    [...Buffer.from(await page.pdf({ format: 'A4', preferCSSPageSize: true })).toString('latin1')
      .matchAll(/\/Type\s*\/Page\b(?!s)[^]*?\/MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)/g)]
      .map(([, width, height]) => (Number(width) > Number(height) ? 'landscape' : 'upright'));

  test('on A4: the worksheet and its key, and the passes, fit their pages, the text 9 pt and more', async () => {
    const page = await openPage(undefined, { viewport: { width: PRINTED_WIDTH, height: 1000 } });
    await printButtons(page);
    const cases = [
      { name: 'the example', graph: EXAMPLE, worksheet: ['upright'], key: ['upright'], passes: 2, width: PRINTED_WIDTH },
      // The graph on an upright page, the tables on landscape ones.
      { name: '19 nodes', graph: NINETEEN, worksheet: ['upright', 'landscape'], key: ['landscape'],
        width: LANDSCAPE_WIDTH },
    ];
    for (const { name, graph, worksheet, key, passes, width } of cases) {
      // The answer hidden, then shown.
      await page.click('#hide-answer');
      await buildFrom(page, graph, 1);
      const counted = {};
      const sized = {};
      for (const [handout, button] of [['worksheet', '#print-worksheet'], ['with key', '#print-worksheet'],
        ['passes', '#print-passes']]) {
        if (handout === 'with key') {
          await page.click('#hide-answer');
        }
        assert.equal((await body(page)).answer, handout === 'worksheet' ? 'hidden' : 'shown');
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.click(button);
        await page.emulateMediaType('print');
        sized[handout] = await printedSizes(page);
        await page.emulateMediaType(null);
        // Printing to PDF ends with afterprint, which takes the blocks away.
        counted[handout] = await pdfPages(page);
      }
      const pages = Object.entries(counted).map(([handout, printed]) => `${handout} ${printed.length}`).join(', ');
      console.log(`${name}: pages: ${pages}; the smallest text in pt, the widest table in px: ${JSON.stringify(sized)}`);
      assert.deepEqual(counted.worksheet, worksheet, `${name}'s worksheet`);
      assert.deepEqual(counted['with key'], [...worksheet, ...key], `${name}'s worksheet and key`);
      assert.ok(passes === undefined || counted.passes.length <= passes, `${name}'s passes: ${counted.passes}`);
      for (const [handout, { text, nodes, widest }] of Object.entries(sized)) {
        assert.ok(text >= 9 && nodes >= 9, `${name}, ${handout}: text ${text} pt, node numbers ${nodes} pt`);
        assert.ok(widest <= width, `${name}, ${handout}: a table ${widest} px wide on a page ${width} px wide`);
      }
    }
    await assertCleanAndClose(page);
  });
});

// Each state of the new controls, reached from the one before in one page.
const CONTROL_STATES = [
  { name: 'before the steps, the controls disabled', reach: async () => {} },
  { name: 'at a step', reach: (page) => buildFrom(page, EXAMPLE, 1) },
  { name: 'in the projector\'s view', reach: (page) => page.click('#present') },
  { name: 'in the projector\'s view, blank', reach: (page) => page.keyboard.press('b') },
  { name: 'with the code beside the table', reach: async (page) => {
    await page.keyboard.press('b');
    await page.keyboard.press('Escape');
    await page.click('#source-beside');
  } },
  { name: 'with the worksheet and its key, printed', reach: async (page) => {
    await page.evaluate(() => {
      window.print = () => {};
    });
    await page.click('#print-worksheet');
    await page.emulateMediaType('print');
  } },
  { name: 'with the passes, printed', reach: (page) => page.$eval('#print-passes', (button) => button.click()) },
  { name: 'in Romanian, in the projector\'s view', reach: async (page) => {
    await page.emulateMediaType(null);
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    await page.click('#present');
    await page.evaluate(() => {
      const choice = document.getElementById('language');
      choice.value = 'ro';
      choice.dispatchEvent(new Event('change'));
    });
  } },
  // The button stays pressed from before.
  { name: 'in Romanian, with the code beside the table', reach: (page) => page.keyboard.press('Escape') },
  { name: 'in Romanian, with the worksheet printed', reach: async (page) => {
    await page.click('#print-worksheet');
    await page.emulateMediaType('print');
  } },
];

describe('the new controls for every person', () => {
  test('axe-core finds no violation of WCAG 2.1 A and AA in any of their states', async () => {
    const page = await openPage(server.url, { language: 'en-GB', viewport: HALL });
    const found = {};
    for (const state of CONTROL_STATES) {
      await state.reach(page);
      found[state.name] = await axeViolations(page);
    }
    assert.deepEqual(found, Object.fromEntries(CONTROL_STATES.map((state) => [state.name, []])));
    await assertCleanAndClose(page);
  });
});
