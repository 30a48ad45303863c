// What a long lesson costs the page's memory: each file loaded is run and then let
// go, so that loading many distinct big files leaves the page's heap where a few
// left it. The heap is measured after a forced collection, through the browser's
// DevTools protocol, and the figures are printed.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';

import {
  assertCleanAndClose, closeLeftPages, openPage, startBrowser, stopBrowser, waitForPrompt, waitUntil,
} from './web_browser.mjs';

let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-memory-'));
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  rmSync(folder, { recursive: true, force: true });
});

const MEGABYTE = 1024 * 1024;
// The example graph, then a megabyte that the program never reads (it follows the
// last record), different in each file.
function bigGraphFile(index) {
  const file = path.join(folder, `big-${index}.txt`);
  writeFileSync(file, `4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 ${index + 1}\n` + `${index} `.repeat(MEGABYTE / 4));
  return file;
}

async function heapAfterCollection(client) {
  await client.send('HeapProfiler.collectGarbage');
  return (await client.send('Runtime.getHeapUsage')).usedSize;
}

test('loading many distinct big files one after another leaves the heap where a few left it', async () => {
  const page = await openPage();
  const client = await page.createCDPSession();
  await waitForPrompt(page);
  const load = async (index) => {
    await (await page.$('#file')).uploadFile(bigGraphFile(index));
    // The box names the file once its run has started: the run before's prompt is not the file's.
    await waitUntil(page, `file ${index} did not run`,
      (name) => document.getElementById('arbminim-txt').placeholder.startsWith(name), `big-${index}.txt: `);
    await waitForPrompt(page);
  };
  const WARM_UP = 3;
  const LOADS = 15;
  for (let index = 0; index < WARM_UP; index++) {
    await load(index);
  }
  const settled = await heapAfterCollection(client);
  for (let index = WARM_UP; index < LOADS; index++) {
    await load(index);
  }
  const grown = (await heapAfterCollection(client)) - settled;
  console.log(`heap after ${WARM_UP} files of 1 MB: ${(settled / MEGABYTE).toFixed(1)} MB; ` +
    `after ${LOADS - WARM_UP} more: ${(grown / MEGABYTE).toFixed(1)} MB more`);
  // Keeping each file's text would keep at least 1 MB for each; the page keeps a few graphs' places.
  assert.ok(grown < 4 * MEGABYTE, `the heap grew by ${grown} bytes over ${LOADS - WARM_UP} files`);
  await assertCleanAndClose(page);
});
