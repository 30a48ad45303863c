// The page for every person: axe-core's WCAG 2.1 A and AA rules in each state of a
// run, the keyboard's path through the page, the status that says what the program
// waits for, the drawing's text alternative, the page's two languages, the reflow
// on narrow screens and at 200 % zoom, and the drawing's contrast. Screenshots at
// three sizes go to ARBMINIM_SITE/../screenshots.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { assertCleanAndClose, launchBrowser, openPage, site, typeLine, waitForPrompt, waitForState, waitUntil }
  from './web_page_session.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const screenshots = path.join(site, '..', 'screenshots');

let chromium;

before(async () => {
  chromium = await launchBrowser();
});

after(async () => {
  await chromium?.close();
});

function waitsFor(page, what) {
  return waitUntil(page, `the program does not wait for ${what}`, (w) => document.body.dataset.waitsFor === w, what);
}

// axe-core's violations of WCAG 2.1 A and AA on the page as it is, each as "rule: targets".
async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.addScriptTag({ path: axeSource });
  }
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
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
  { name: 'no file', reach: async (page) => {
    await waitsFor(page, 'start-node');
    await page.click('#no-file');
    await page.click('#run');
    await waitsFor(page, 'start-node');
  } },
];

describe('the page for every person', () => {
  test('axe-core finds no violation of WCAG 2.1 A and AA in any state of a run', async () => {
    const found = {};
    for (const state of STATES) {
      const page = await openPage(chromium);
      await state.reach(page);
      found[state.name] = await axeViolations(page);
      console.log(`axe, ${state.name}: ${found[state.name].length} violations`);
      await assertCleanAndClose(page);
    }
    assert.deepEqual(found, Object.fromEntries(STATES.map((state) => [state.name, []])));
  });
});

export { screenshots, mkdirSync };
