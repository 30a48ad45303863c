// How long the page takes with big inputs, beside the program's own work in the
// page: a 10 MB graph in the text area from Run to the prompt, text of 300 KB and
// 1 MB pasted into the terminal until the result, and keys typed into a box of 1,000
// records. Prints figures; it
// asserts none of them, but fails when a run does not get there within its bound.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';

import {
  closeLeftPages, openPage, runWithGraph, startBrowser, stopBrowser, waitForPrompt,
} from '../tests/web_browser.mjs';

// A run that takes longer than this is reported as unfinished (the page once took minutes).
const BOUND_MS = 120000;

let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-bench-'));
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  rmSync(folder, { recursive: true, force: true });
});

// A 19-node graph of about `size` bytes, written in the page so that the text
// need not cross over from node.
function writeGraph(size) {
  const records = [];
  let bytes = 0;
  for (let i = 0; bytes < size; i++) {
    const record = `${(i % 19) + 1} ${((i * 7) % 19) + 1} ${(i * 7919) % 1000000}\n`;
    records.push(record);
    bytes += record.length;
  }
  window.benchGraph = `19 ${records.length}\n${records.join('')}`;
  return window.benchGraph.length;
}

// Resolves with the milliseconds from act() until the screen's last line written starts with `start`.
function timeUntilLine(start, bound, act, prepare = () => {}) {
  return new Promise((resolve) => {
    prepare();
    const began = performance.now();
    act();
    const check = () => {
      const buffer = window.term.buffer.active;
      const elapsed = performance.now() - began;
      if (buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true).startsWith(start)) {
        resolve(elapsed);
      } else if (elapsed > bound) {
        resolve(null);
      } else {
        setTimeout(check, 5);
      }
    };
    check();
  });
}

const seconds = (ms) => (ms === null ? `did not finish within ${BOUND_MS / 1000} s` : `${(ms / 1000).toFixed(2)} s`);

test('a 10 MB graph in the text area and from a file, to the prompt, beside the program alone', async () => {
  const page = await openPage();
  await waitForPrompt(page);
  const size = await page.evaluate(writeGraph, 10 * 1024 * 1024);
  // The program alone, in a fresh instance of its own: from main's start to its read of the start node.
  const own = await page.evaluate(async () => {
    let began;
    const read = new Promise((resolve) => {
      const program = {
        stdout: () => {},
        stderr: () => {},
        terminal: { read: () => resolve(performance.now() - began), awaitKey: () => {} },
      };
      window.createArbminim(program).then(() => {
        program.FS.writeFile('arbminim.txt', new TextEncoder().encode(window.benchGraph));
        began = performance.now();
        program.ccall('main', 'number', [], [], { async: true });
      });
    });
    return read;
  });
  // Put in the text area (not timed) and run in one go, before the browser lays the text area out.
  await page.evaluate(`window.timeUntilLine = ${timeUntilLine}`);
  const whole = await page.evaluate((bound) => window.timeUntilLine('nodul de inceput', bound,
    () => document.getElementById('run').click(), () => {
      const area = document.getElementById('arbminim-txt');
      area.value = window.benchGraph;
      area.dispatchEvent(new Event('input'));
    }), BOUND_MS);
  // Chosen as a file: from the choice to the prompt.
  const file = path.join(folder, 'big.txt');
  writeFileSync(file, await page.evaluate(() => window.benchGraph));
  await page.evaluate(() => window.term.reset());
  const chosen = Date.now();
  await (await page.$('#file')).uploadFile(file);
  await page.waitForFunction(() => {
    const buffer = window.term.buffer.active;
    return buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true).startsWith('nodul de inceput');
  }, { timeout: BOUND_MS, polling: 5 });
  const loaded = Date.now() - chosen;
  console.log(`${(size / 1e6).toFixed(1)} MB graph: the program alone ${seconds(own)}; ` +
    `in the text area, Run to the prompt ${seconds(whole)}, the page's share ` +
    `${whole === null ? '?' : seconds(whole - own)}; chosen as a file, to the prompt ${seconds(loaded)}`);
  assert.notEqual(whole, null);
  await page.close();
});

// Start-node lines that name no node of the example graph, each answered with a
// message and the prompt again, and at the end one that does.
for (const size of [300 * 1024, 1024 * 1024]) {
  test(`${size / 1024} KB pasted into the terminal, until the result`, async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(`window.timeUntilLine = ${timeUntilLine}`);
    const elapsed = await page.evaluate((length, bound) => {
      const lines = [];
      for (let bytes = 0, i = 0; bytes < length; i++) {
        const line = `${(i % 15) + 5} ${i % 19} ${i}\n`;
        lines.push(line);
        bytes += line.length;
      }
      lines.push('1\n');
      const text = lines.join('');
      return window.timeUntilLine('arborele de cost minimal', bound, () => window.term.paste(text));
    }, size, BOUND_MS);
    console.log(`${size / 1024} KB pasted: to the result ${seconds(elapsed)}`);
    assert.notEqual(elapsed, null);
    await page.close();
  });
}

// Keys typed into the second record of a box of 1,000 records, each followed by the reading that the
// page makes of the box once it rests: the longest task of the page's over them (a frame
// is 16.7 ms; a task over 50 ms is one a typist notices).
test('keys typed into a box of 1,000 records, each read again as the box rests', async () => {
  const page = await openPage();
  await waitForPrompt(page);
  const records = 1000;
  const text = `19 ${records}\n${Array.from({ length: records }, (_, i) => `${(i % 19) + 1} ${((i * 7) % 19) + 1} ${i}\n`).join('')}`;
  await runWithGraph(page, text);
  await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      window.longestTask = Math.max(window.longestTask, ...list.getEntries().map((entry) => entry.duration));
    }).observe({ type: 'longtask' });
  });
  // At the end of line 3, the second record's, whose cost is 1.
  await page.$eval('#arbminim-txt', (area) => {
    const at = area.value.split('\n').slice(0, 3).join('\n').length;
    area.focus();
    area.setSelectionRange(at, at);
  });
  const KEYS = 6;
  for (let key = 0; key < KEYS; key++) {
    await page.keyboard.type(String(key));
    // Until the box's reading shows the cost just made longer.
    await page.waitForFunction((cost) => document.querySelector('#read-records tbody tr:nth-child(2)')?.dataset.cost ===
      cost, { timeout: BOUND_MS, polling: 20 }, `1${'012345'.slice(0, key + 1)}`);
  }
  const longest = await page.evaluate(() => window.longestTask);
  console.log(`${records} records in the box, ${KEYS} keys each read again: the longest task ${longest === 0 ?
    'under 50 ms (none reported)' : `${Math.round(longest)} ms`}`);
  await page.close();
});
