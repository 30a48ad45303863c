// How long the page takes to open from disk until the program asks for the start
// node: ten loads in headless Chromium, each in a fresh tab, timed from the start
// of the navigation to the moment the page marks that the program waits for the
// start node (body's data-waits-for), with no request held up for inspection.
// Prints the median and the spread; asserts nothing.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import { after, afterEach, before, test } from 'node:test';

import { closeLeftPages, openPage, startBrowser, stopBrowser, waitForPrompt } from '../tests/web_browser.mjs';

const LOADS = 10;

before(startBrowser);
afterEach(closeLeftPages);
after(stopBrowser);

// In the page before its own scripts: notes the time of the first wait for the start node.
function notePrompt() {
  new MutationObserver((records, observer) => {
    if (document.body?.dataset.waitsFor === 'start-node') {
      window.promptAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-waits-for'] });
}

test(`the page from disk to the prompt, median of ${LOADS} loads`, async () => {
  const times = [];
  for (let i = 0; i < LOADS; i++) {
    const page = await openPage(undefined, { prepare: (p) => p.evaluateOnNewDocument(notePrompt), watchRequests: false });
    await waitForPrompt(page);
    times.push(await page.evaluate(() => window.promptAt));
    await page.close();
  }
  times.sort((a, b) => a - b);
  const median = (times[LOADS / 2 - 1] + times[LOADS / 2]) / 2;
  console.log(`from disk to the prompt: median ${median.toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
    `slowest ${times.at(-1).toFixed(0)} ms over ${LOADS} loads`);
});
