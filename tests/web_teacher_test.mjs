// The page as a teacher uses it before a class: the program's own code beside the
// step, read against src/tree.cpp; the projector's view at 1024x768 with a clicker's
// keys; the handouts of every step. axe-core checks each of the new controls' states.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, axeViolations, openPage, runWithGraph, serveSite, startBrowser, stopBrowser, typeLine,
  waitUntil,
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

function currentFunctions(page) {
  return page.$$eval('#source [data-current]', (elements) => elements.map((element) => element.dataset.function));
}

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

  test('the functions the step ran are marked, at every step of a connected and a disconnected graph', async () => {
    const page = await openPage();
    await runWithGraph(page, EXAMPLE);
    assert.deepEqual(await currentFunctions(page), [], 'at the prompt no step has run');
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
    await assertCleanAndClose(page);
  });
});
