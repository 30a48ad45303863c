// A headless Chromium for the page's tests, with the site served to it by a plain
// static server (axe-core reads the style sheets, which a file:// page may not),
// and the page opened in it with its errors and outside requests collected, as
// tests/web_access_test.mjs uses them. ARBMINIM_SITE: the built site's folder;
// ARBMINIM_CHROMIUM: the browser.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

export const site = process.env.ARBMINIM_SITE;
const PATIENCE_MS = 10000;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

// The browser, the site's address, and a function that closes both and removes the browser's profile.
export async function launchBrowser() {
  const server = createServer((request, response) => {
    try {
      const name = path.join(site, path.normalize(new URL(request.url, 'http://x').pathname));
      const body = readFileSync(name);
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const profile = mkdtempSync(path.join(tmpdir(), 'arbminim-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({ executablePath: process.env.ARBMINIM_CHROMIUM, headless: true, args,
    userDataDir: profile });
  const close = async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, siteUrl: `http://127.0.0.1:${server.address().port}/`, close };
}

// Opens the page at a viewport (puppeteer's), in a language (the browser's), before
// calling prepare(page) if given, and without waiting for more than the document.
export async function openPage({ browser, siteUrl }, { viewport = { width: 1240, height: 660 }, language = 'en-GB', prepare } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, 'language', { get: () => lang });
    Object.defineProperty(navigator, 'languages', { get: () => [lang] });
  }, language);
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') {
      page.problems.push(`console error: ${message.text()}`);
    }
  });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(siteUrl) || url.startsWith('data:')) {
      request.continue();
    } else {
      page.problems.push(`request outside the site: ${url}`);
      request.abort();
    }
  });
  await prepare?.(page);
  await page.goto(siteUrl + 'index.html', { waitUntil: 'domcontentloaded' });
  return page;
}

export async function assertCleanAndClose(page) {
  assert.deepEqual(page.problems, []);
  await page.close();
}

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

export async function waitUntil(page, what, condition, ...args) {
  try {
    await page.waitForFunction(condition, { timeout: PATIENCE_MS, polling: 20 }, ...args);
  } catch {
    assert.fail(`${what}; the screen shows:\n${await screenText(page)}`);
  }
}

export function waitForPrompt(page) {
  return waitUntil(page, 'no prompt', () => {
    const buffer = window.term?.buffer.active;
    return buffer?.getLine(buffer.baseY + buffer.cursorY).translateToString(true).endsWith('nodul de inceput ');
  });
}

export function waitForState(page, state) {
  return waitUntil(page, `the run did not become ${state}`, (s) => document.body.dataset.state === s, state);
}

export async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}
