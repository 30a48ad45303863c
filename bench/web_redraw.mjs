// How long the page takes to redraw one step of the largest graph it draws, a
// complete graph of 19 nodes: each step forward, with the layout the next frame
// needs. Prints figures (a frame is 16.7 ms at 60 Hz); it asserts none of them.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import { after, afterEach, before, test } from 'node:test';

import {
  assertCleanAndClose, closeLeftPages, openPage, runWithGraph, startBrowser, stopBrowser, typeLine, waitForPrompt,
  waitUntil,
} from '../tests/web_browser.mjs';

before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

test('the redraw of one step of a complete graph of 19 nodes', async () => {
  const page = await openPage();
  await waitForPrompt(page);
  const records = [];
  for (let x = 1; x <= 19; x++) {
    for (let y = x + 1; y <= 19; y++) {
      records.push(`${x} ${y} ${(x * 7919 + y * 104729) % 100000}`);
    }
  }
  await runWithGraph(page, `19 ${records.length}\n${records.join('\n')}\n`);
  await typeLine(page, '1');
  await waitUntil(page, 'no steps shown', () => document.body.dataset.steps !== undefined);
  const times = await page.evaluate(() => {
    const forward = document.getElementById('step-forward');
    document.getElementById('step-first').click();
    const spent = [];
    for (let i = 0; i < 36; i++) {
      const began = performance.now();
      forward.click();
      // The layout too, as the next frame would need it.
      document.getElementById('picture').getBoundingClientRect();
      spent.push(performance.now() - began);
    }
    return spent.sort((a, b) => a - b);
  });
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  console.log(`redraw of one step, 19-node complete graph: mean ${mean.toFixed(1)} ms, ` +
    `median ${times[18].toFixed(1)} ms, worst ${times.at(-1).toFixed(1)} ms over 36 steps`);
  await assertCleanAndClose(page);
});
