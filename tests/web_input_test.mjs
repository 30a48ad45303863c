// The page's input, as a person gives it: the line typed or pasted into the
// terminal and edited there, and the graph from the text area, a chosen file or
// a dropped one. The terminal's screen is read back cell by cell.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';

import {
  assertCleanAndClose, closeLeftPages, control, openPage, screen, startBrowser, stopBrowser, typeLine, waitForPrompt,
  waitForScreenLine, waitForState, waitUntil,
} from './web_browser.mjs';

const PROMPT = 'nodul de inceput ';
const TREE_FROM = { 1: 'arborele de cost minimal 0 3 1 2 ', 3: 'arborele de cost minimal 3 3 0 2 ' };

let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'arbminim-input-'));
  await startBrowser();
});
afterEach(closeLeftPages);
after(async () => {
  await stopBrowser();
  rmSync(folder, { recursive: true, force: true });
});

function writeGraphFile(name, text) {
  const file = path.join(folder, name);
  writeFileSync(file, text);
  return file;
}

// Waits until the line at the cursor shows `line`, the blanks an erase wrote aside, with the cursor at its end.
function waitForEditedLine(page, line, cursor = line.length) {
  return waitUntil(page, `the line is not "${line}" with the cursor at ${cursor}`, (text, column) => {
    const buffer = window.term.buffer.active;
    return buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true).trimEnd() === text.trimEnd() &&
      buffer.cursorX === column;
  }, line, cursor);
}

async function endRun(page) {
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
  await assertCleanAndClose(page);
}

// Each case edits the start-node line of the example's run; `line` is what the screen then
// shows (cursor at its end), and Enter hands the edited line to the program, which starts from `node`.
// Characters beyond the keyboard come as a paste: in screen-reader mode xterm.js takes
// them from an input method's composition or a paste, not from a bare text insertion.
const editing = [
  { name: 'a typed blank is echoed as a blank', keys: ['1 2'], line: `${PROMPT}1 2`, node: 1 },
  { name: 'Backspace after a control character shown as ^A erases both cells', keys: ['3', { control: 'a' }, 'Backspace'],
    line: `${PROMPT}3`, node: 3 },
  { name: 'Backspace after a wide character erases both its cells', keys: ['3', { paste: '中' }, 'Backspace'],
    line: `${PROMPT}3`, node: 3 },
  { name: 'Backspace after a character outside the BMP erases the one cell it took',
    keys: ['3', { paste: '\u{1F600}' }, 'Backspace'], line: `${PROMPT}3`, node: 3 },
  { name: 'Ctrl-U erases every cell of the line', keys: ['4', { paste: '中' }, { control: 'a' }, { control: 'u' }, '1'],
    line: `${PROMPT}1`, node: 1 },
  { name: 'Ctrl-W erases the word before the cursor, and the blanks after it', keys: ['3 12 ', { control: 'w' }],
    line: `${PROMPT}3 `, node: 3 },
  { name: 'Ctrl-W after a word and Backspace leave the line before it', keys: ['3 x7', { control: 'w' }, 'Backspace'],
    line: `${PROMPT}3`, node: 3 },
  { name: 'a pasted tab is echoed as blanks to the next tab stop', keys: [{ paste: '3\t4' }],
    line: `${PROMPT}3      4`, node: 3 },
  { name: 'Backspace after a pasted tab erases its blanks', keys: [{ paste: '1\t' }, 'Backspace'], line: `${PROMPT}1`,
    node: 1 },
  { name: 'Ctrl-H erases as Backspace does', keys: ['34', { control: 'h' }], line: `${PROMPT}3`, node: 3 },
  // After a rejected answer the prompt comes again on a line of its own.
  { name: 'Backspace on an empty line, after an earlier line, erases nothing', keys: ['9', 'Enter', 'prompt', 'Backspace',
    '1'], line: `${PROMPT}1`, node: 1 },
  { name: 'a pasted tab after a rejected answer stops at a tab stop', keys: ['9', 'Enter', 'prompt', { paste: '1\t2' }],
    line: `${PROMPT}1      2`, node: 1 },
];

describe('the line typed into the page', () => {
  for (const { name, keys, line, node } of editing) {
    test(name, async () => {
      const page = await openPage();
      await waitForPrompt(page);
      for (const key of keys) {
        if (key.control) {
          await control(page, key.control);
        } else if (key.paste) {
          await page.evaluate((text) => window.term.paste(text), key.paste);
        } else if (key === 'prompt') {
          await waitForPrompt(page);
        } else if (key === 'Backspace' || key === 'Enter') {
          await page.keyboard.press(key);
        } else {
          await page.keyboard.type(key);
        }
      }
      await waitForEditedLine(page, line);
      await page.keyboard.press('Enter');
      await waitForScreenLine(page, TREE_FROM[node]);
      await endRun(page);
    });
  }

  test('a start-node line longer than 1 KB is answered with the tree', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate((text) => window.term.paste(text), `${' '.repeat(1500)}1${' '.repeat(1500)}x\n`);
    await waitForScreenLine(page, TREE_FROM[1]);
    await endRun(page);
  });
});

describe('the graph given to the page', () => {
  // A path 1-2-...-19 of cost 1, decided only by the records after the first `size` bytes: before them,
  // every pair costs 1; after them, every pair off the path costs 100.
  function pathGraph(size) {
    const pairs = [];
    for (let x = 1; x <= 19; x++) {
      for (let y = x + 1; y <= 19; y++) {
        pairs.push([x, y]);
      }
    }
    const records = [];
    while (records.join('').length < size) {
      records.push(...pairs.map(([x, y]) => `${x} ${y} 1\n`));
    }
    records.push(...pairs.map(([x, y]) => `${x} ${y} ${y === x + 1 ? 1 : 100}\n`));
    return `19 ${records.length}\n${records.join('')}`;
  }
  const PATH_PARENTS = Array.from({ length: 19 }, (_, i) => `${i} `).join('');

  async function assertPathResult(page) {
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitForScreenLine(page, `arborele de cost minimal ${PATH_PARENTS}`);
    assert.deepEqual((await screen(page)).lines, ['ok', `${PROMPT}1`, 'costul este 18',
      `arborele de cost minimal ${PATH_PARENTS}`]);
  }

  test('a graph file larger than 4 KB gives the same result as on the console', async () => {
    const text = pathGraph(8192);
    const page = await openPage();
    await waitForPrompt(page);
    await (await page.$('#file')).uploadFile(writeGraphFile('path.txt', text));
    await waitUntil(page, 'the file was not loaded', (length) => document.getElementById('arbminim-txt').value.length ===
      length, text.length);
    await waitForPrompt(page);
    await assertPathResult(page);
    await endRun(page);
  });

  test('a graph file too big to show is run all the same, and the text area says what it holds', async () => {
    const text = pathGraph(100000);
    const page = await openPage();
    await waitForPrompt(page);
    await (await page.$('#file')).uploadFile(writeGraphFile('big.txt', text));
    await waitUntil(page, 'the text area does not say what it holds', () =>
      document.getElementById('arbminim-txt').placeholder.startsWith('big.txt: '));
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value), '');
    await waitForPrompt(page);
    await assertPathResult(page);
    await endRun(page);
  });

  test('a graph pasted into the text area too big to show is run all the same', async () => {
    const text = pathGraph(100000);
    const page = await openPage();
    await waitForPrompt(page);
    // Over the whole of the box, as one replaces its graph.
    await page.$eval('#arbminim-txt', (area, pasted) => {
      area.select();
      const clipboard = new DataTransfer();
      clipboard.setData('text/plain', pasted);
      area.dispatchEvent(new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true }));
    }, text);
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.placeholder.startsWith('the pasted text: ')), true);
    await page.click('#run');
    await waitForPrompt(page);
    await assertPathResult(page);
    await endRun(page);
  });

  test('pastes that together make the box too big to show are kept out of it, and nothing of them is lost', async () => {
    const text = pathGraph(70000);
    const page = await openPage();
    await waitForPrompt(page);
    // The graph in two halves, each under the limit, each pasted at the end of the box.
    const pieces = [text.slice(0, text.length / 2), text.slice(text.length / 2)];
    await page.$eval('#arbminim-txt', (area) => {
      area.value = '';
    });
    for (const piece of pieces) {
      await page.$eval('#arbminim-txt', (area, pasted) => {
        area.setSelectionRange(area.value.length, area.value.length);
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        if (area.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }))) {
          // Not kept out: the browser inserts it, as a script's paste event does not.
          area.setRangeText(pasted, area.selectionStart, area.selectionEnd, 'end');
          area.dispatchEvent(new Event('input'));
        }
      }, piece);
    }
    assert.deepEqual(await page.$eval('#arbminim-txt', (area) => [area.value.length, area.placeholder.split(':')[0]]),
      [0, 'the text']);
    await page.click('#run');
    await waitForPrompt(page);
    await assertPathResult(page);
    await endRun(page);
  });

  test('Run after loading a file and then editing the text area uses the edited text', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await (await page.$('#file')).uploadFile(writeGraphFile('two.txt', '2 1\n1 2 7\n'));
    await waitUntil(page, 'the file was not loaded', () => document.getElementById('arbminim-txt').value === '2 1\n1 2 7\n');
    await waitForPrompt(page);
    await page.focus('#arbminim-txt');
    await control(page, 'a');
    await page.keyboard.type('3 2\n1 2 7\n2 3 5\n');
    await page.click('#run');
    await waitForPrompt(page);
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal 0 1 2 ');
    assert.equal((await screen(page)).lines[2], 'costul este 12');
    await endRun(page);
  });

  test('loading a file unticks "run with no arbminim.txt" and runs that file', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.click('#no-file');
    await (await page.$('#file')).uploadFile(writeGraphFile('two.txt', '2 1\n1 2 7\n'));
    // The box shows the file once its run has started: the example's prompt is not the file's.
    await waitUntil(page, 'the file was not loaded', () => document.getElementById('arbminim-txt').value === '2 1\n1 2 7\n');
    assert.equal(await page.$eval('#no-file', (box) => box.checked), false);
    await waitForPrompt(page);
    await page.focus('#terminal textarea');
    await typeLine(page, '2');
    await waitForScreenLine(page, 'arborele de cost minimal 2 0 ');
    await endRun(page);
  });

  test('choosing the same file again, edited on disk, runs its new bytes', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    const file = writeGraphFile('again.txt', '2 1\n1 2 7\n');
    await (await page.$('#file')).uploadFile(file);
    await waitUntil(page, 'the file was not loaded', () => document.getElementById('arbminim-txt').value === '2 1\n1 2 7\n');
    writeFileSync(file, '3 2\n1 2 7\n2 3 5\n');
    await (await page.$('#file')).uploadFile(file);
    await waitUntil(page, 'the file was not loaded again', () => document.getElementById('arbminim-txt').value.startsWith('3'));
    await waitForPrompt(page);
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal 0 1 2 ');
    await endRun(page);
  });

  test('a file dropped on the page is loaded and run', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.evaluate(() => {
      const files = new DataTransfer();
      files.items.add(new File(['2 1\n1 2 7\n'], 'dropped.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
    });
    await waitUntil(page, 'the dropped file was not loaded',
      () => document.getElementById('arbminim-txt').value === '2 1\n1 2 7\n');
    await waitForPrompt(page);
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    await waitForScreenLine(page, 'arborele de cost minimal 0 1 ');
    assert.equal((await screen(page)).lines[2], 'costul este 7');
    await endRun(page);
  });

  test('an example chosen from the menu is put in the text area and run', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await page.click('#no-file');
    await page.select('#example', 'ties.txt');
    await waitForScreenLine(page, 'ok');
    await waitForPrompt(page);
    assert.equal(await page.$eval('#arbminim-txt', (area) => area.value.startsWith('4 6\n1 2 1\n')), true);
    await page.focus('#terminal textarea');
    await typeLine(page, '1');
    // All links cost the same, so each node joins through the lowest-numbered tree node.
    await waitForScreenLine(page, 'arborele de cost minimal 0 1 1 1 ');
    await endRun(page);
  });

  test('when input ends with no valid start node, no node is marked as not reached', async () => {
    const page = await openPage();
    await waitForPrompt(page);
    await typeLine(page, '9');
    await waitForScreenLine(page, 'nod de inceput invalid; noduri valide: 1..4');
    await control(page, 'd');
    await waitForScreenLine(page, 'nu s-a primit niciun nod de inceput valid');
    await waitUntil(page, 'no graph drawn', () => document.querySelectorAll('#picture [data-node]').length === 4);
    const marks = await page.$$eval('#picture [data-node]', (nodes) => nodes.map((node) => node.getAttribute('class')));
    assert.deepEqual(marks, ['node', 'node', 'node', 'node']);
    await endRun(page);
  });
});
