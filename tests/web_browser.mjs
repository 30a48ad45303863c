// What the page tests share: one headless Chromium for a test file, the page
// opened from disk with its errors and outside requests collected, and the
// terminal's screen read back cell by cell, as a person would see it.
//
// ARBMINIM_SITE: the built site's folder; ARBMINIM_CHROMIUM: the browser;
// ARBMINIM_SCREENSHOTS, if set: where screenshots go.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

import puppeteer from 'puppeteer-core';

export const site = process.env.ARBMINIM_SITE;
export const siteUrl = pathToFileURL(site).href + '/';
// How long a wait lasts before it fails: generous, as the machine may be fully loaded.
export const PATIENCE_MS = 30000;
// Where the tests' screenshots go: ARBMINIM_SCREENSHOTS, or a folder beside the site's.
export const screenshots = process.env.ARBMINIM_SCREENSHOTS ?? path.join(site, '..', 'screenshots');

let browser;
let profile;
// The pages opened and not yet closed.
const openPages = new Set();

export async function startBrowser() {
  profile = mkdtempSync(path.join(tmpdir(), 'arbminim-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  browser = await puppeteer.launch({ executablePath: process.env.ARBMINIM_CHROMIUM, headless: true, args,
    userDataDir: profile });
}

export async function stopBrowser() {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
}

// Serves the site from a plain static web server on the loopback address, as any
// static server would; returns its address and a function that stops it.
export async function serveSite() {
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
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Opens the page, from disk unless another address of the site is given, with its
// errors and outside requests collected; the caller checks them with assertCleanAndClose.
// Options: the viewport; the browser's language; prepare(page), called before the
// page is loaded; loaded, the event the opening waits for; and watchRequests, false
// to leave the requests uninspected, as a benchmark does, for whom each inspection costs time.
export async function openPage(base = siteUrl,
  { viewport = { width: 1240, height: 660 }, language, prepare, loaded = 'load', watchRequests = true } = {}) {
  const page = await browser.newPage();
  openPages.add(page);
  page.once('close', () => openPages.delete(page));
  await page.setViewport(viewport);
  if (language) {
    await page.evaluateOnNewDocument((lang) => {
      Object.defineProperty(navigator, 'language', { get: () => lang });
      Object.defineProperty(navigator, 'languages', { get: () => [lang] });
    }, language);
  }
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      page.problems.push(`console error: ${message.text()}`);
    }
  });
  await page.setRequestInterception(watchRequests);
  page.on('request', (request) => {
    if (!watchRequests) {
      return;
    }
    const url = request.url();
    if (url.startsWith(base) || url.startsWith('data:')) {
      request.continue();
    } else {
      page.problems.push(`request outside the site: ${url}`);
      request.abort();
    }
  });
  await prepare?.(page);
  await page.goto(base + 'index.html', { waitUntil: loaded });
  return page;
}

export async function assertCleanAndClose(page) {
  assert.deepEqual(page.problems, []);
  await page.close();
}

// After each test: closes the pages a failing test left open. One left open with its
// downloads allowed made a later test's opening of a page fail ("Session with given id
// not found"), so that a single fault was reported as two.
export async function closeLeftPages() {
  await Promise.all([...openPages].map((page) => page.close()));
}

export async function waitUntil(page, what, condition, ...args) {
  try {
    await page.waitForFunction(condition, { timeout: PATIENCE_MS, polling: 20 }, ...args);
  } catch {
    assert.fail(`${what}; the screen shows:\n${(await screen(page)).lines.join('\n')}`);
  }
}

// The terminal's lines down to the cursor's, with the blanks the program wrote
// (cells never written are left off), and the cursor.
export function screen(page) {
  return page.evaluate(() => {
    const buffer = window.term.buffer.active;
    const lines = [];
    for (let y = 0; y <= buffer.cursorY; y++) {
      lines.push(buffer.getLine(buffer.viewportY + y).translateToString(true));
    }
    return { lines, cursor: [buffer.cursorX, buffer.cursorY] };
  });
}

// The terminal's whole buffer as text, trailing blank lines left off.
export function screenText(page) {
  return page.evaluate(() => {
    const buffer = window.term.buffer.active;
    const lines = [];
    for (let y = 0; y < buffer.length; y++) {
      lines.push(buffer.getLine(y).translateToString(true));
    }
    return lines.join('\n').trimEnd();
  });
}

// xterm.js parses what the program writes in chunks, and draws it at a later frame: later
// than the page's own state changes. So the terminal is read again until it shows what a
// test expects, and a test that never sees it fails with what was there.
export async function readUntil(read, holds) {
  const deadline = Date.now() + PATIENCE_MS;
  let seen = await read();
  while (!holds(seen) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    seen = await read();
  }
  return seen;
}

// Passes once the terminal shows expected, in screen()'s form or as its lines alone.
export async function assertScreen(page, expected, message) {
  const read = Array.isArray(expected) ? async () => (await screen(page)).lines : () => screen(page);
  assert.deepEqual(await readUntil(read, (seen) => isDeepStrictEqual(seen, expected)), expected, message);
}

// The terminal's whole text, once it matches pattern.
export async function screenTextMatching(page, pattern) {
  const text = await readUntil(() => screenText(page), (seen) => pattern.test(seen));
  assert.match(text, pattern, 'the terminal never showed it');
  return text;
}

export function waitForState(page, state) {
  return waitUntil(page, `the run did not become ${state}`, (s) => document.body.dataset.state === s, state);
}

// Waits until the terminal holds the whole line text; the lines above it are then all there.
export function waitForScreenLine(page, text) {
  return waitUntil(page, `no line "${text}"`, (line) => {
    const buffer = window.term.buffer.active;
    for (let y = 0; y < buffer.length; y++) {
      if (buffer.getLine(y).translateToString(true) === line) {
        return true;
      }
    }
    return false;
  }, text);
}

export function waitForPrompt(page) {
  return waitUntil(page, 'no prompt', () => {
    const buffer = window.term?.buffer.active;
    return buffer?.getLine(buffer.baseY + buffer.cursorY).translateToString(true).endsWith('nodul de inceput ');
  });
}

// Types a line and ends it with Enter.
export async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

export async function control(page, letter) {
  await page.keyboard.down('Control');
  await page.keyboard.press(letter);
  await page.keyboard.up('Control');
}

export function exitStatus(page) {
  return page.evaluate(() => document.body.dataset.exitStatus);
}

// Puts a graph in the text area, runs it, and gives the terminal the focus at the prompt.
export async function runWithGraph(page, text) {
  await page.$eval('#arbminim-txt', (area, value) => {
    area.value = value;
    area.dispatchEvent(new Event('input'));
  }, text);
  await page.click('#run');
  await waitForPrompt(page);
  await page.focus('#terminal textarea');
}

// Lets the page's downloads go into folder; gives save(button, name), which clicks the
// button and gives the bytes of the file saved under that name, once its download is complete.
export async function savingTo(page, folder) {
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  // Chromium makes the file's name, empty, while the bytes still go to a ".crdownload"
  // beside it: the file is read once Chromium reports its download ended.
  const downloads = new Map();
  session.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) => {
    downloads.set(guid, { name: suggestedFilename, state: 'inProgress' });
  });
  session.on('Browser.downloadProgress', ({ guid, state }) => {
    downloads.get(guid).state = state;
  });
  return async (button, name) => {
    const target = path.join(folder, name);
    assert.equal(existsSync(target), false, `${name} is in the folder already: Chromium would save another name`);
    const earlier = downloads.size;
    await page.click(button);
    const download = () => [...downloads.values()][earlier];
    for (let i = 0; i < PATIENCE_MS / 50 && (download()?.state ?? 'inProgress') === 'inProgress'; i++) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.deepEqual(download(), { name, state: 'completed' }, `the download of ${name}`);
    return readFileSync(target);
  };
}

// axe-core's violations of WCAG 2.1 A and AA on the page as it is, each as "rule: targets";
// for a page served over HTTP (serveSite), as axe-core reads the style sheets.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
  }
  return page.evaluate(async () => {
    // After the next frame, as a person meets the page: what the page sets once it is laid out
    // (a sentence that overflows its box made a tab stop) is set by then.
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

// The program's table after each join of the example from node 1, by `${node}:${column}`.
export const EXAMPLE_TABLES = {
  1: { '2:in-tree': false, '2:nearest': '3', '2:cost': '1', '2:parent': '0', '3:in-tree': true, '3:nearest': '-',
    '3:cost': '-', '3:parent': '1', '4:in-tree': false, '4:nearest': '3', '4:cost': '4', '4:parent': '0' },
  3: { '2:in-tree': true, '2:nearest': '-', '2:cost': '-', '2:parent': '3', '4:in-tree': false, '4:nearest': '2',
    '4:cost': '2', '4:parent': '0' },
  5: { '4:in-tree': true, '4:nearest': '-', '4:cost': '-', '4:parent': '2' },
};
