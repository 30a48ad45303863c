// How the program read arbminim.txt, the view of the reading of the graph shown: its
// record log as a table of records, the warnings of what a student would not expect,
// cost_matrix as the loader left it, and the line numbers beside the text area with
// the lines the log names marked. All of it from program/file_reading.js, the
// program's own loader; a run's reading is its bytes', a preview's the box's. The nodes
// keep the file's numbers, each with its letter beside it while letters are chosen (fileNode).
import { warningsOf } from '../model/read_warnings.js';
import { shownChanged, shownOf } from '../model/state.js';
import { fileNode, naming, words } from '../words/words.js';
import { cellsRow } from './tables.js';

const element = (id) => document.getElementById(id);

// A number as read: its value, and the text it came from where that differs.
const shownNumber = (number) => (number.text ? `${number.value} (${number.text})` : String(number.value));

// The lines that the log names, each with its mark: the line where a rejection stopped
// reading, the text passed over, a warned record's.
function markedLines(log, warnings) {
  const marks = new Map(
    warnings.map((warning) => [warning.line, warning.kind === 'passed-over' ? 'passed-over' : 'warning']),
  );
  if (log.stop === 'rejected' || log.stop === 'unreadable') {
    marks.set(log.stopLine, 'rejected');
  }
  return marks;
}

// The line numbers beside the text area, a gutter of the page's own, with the marked lines
// also shaded behind the text. The text area does not wrap its lines, so that each of its
// lines is one of the gutter's. Only the numbers in view are written, as a text may be
// of many megabytes until Run takes it out of the box; and only the marks within
// MARKED_AROUND lines of the view, as a box of 1,000 records may mark each line, and
// 2,000 elements took some 50 ms to make and lay out at each edit.
const MARKED_AROUND = 100;
function lineGutter(page, textArea) {
  const gutter = element('txt-gutter');
  const numbers = document.createElement('div');
  const marked = document.createElement('div');
  gutter.append(numbers, marked);
  const shades = textArea.previousElementSibling;
  let lines = 1;
  let shown = '';
  let marks = new Map();
  let markedRange = null;

  const showMarks = (from, to) => {
    if (markedRange?.marks === marks && markedRange.from <= from && markedRange.to >= to) {
      return;
    }
    markedRange = { marks, from: from - MARKED_AROUND, to: to + MARKED_AROUND };
    marked.textContent = '';
    shades.textContent = '';
    // Read once: read after each change, the style is worked out again for every line.
    const height = lineHeight();
    for (const [line, mark] of marks) {
      if (line < markedRange.from || line > markedRange.to) {
        continue;
      }
      const top = `${(line - 1) * height}px`;
      const number = document.createElement('span');
      number.textContent = number.dataset.line = line;
      const shade = document.createElement('div');
      for (const part of [number, shade]) {
        part.dataset.mark = mark;
        part.style.top = top;
      }
      marked.appendChild(number);
      shades.appendChild(shade);
    }
  };

  const lineHeight = () => parseFloat(getComputedStyle(textArea).lineHeight);
  const follow = () => {
    const height = lineHeight();
    const first = Math.floor(textArea.scrollTop / height) + 1;
    const last = Math.min(lines, first + Math.ceil(textArea.clientHeight / height));
    const text = Array.from({ length: Math.max(0, last - first + 1) }, (_, i) => first + i).join('\n');
    if (text !== shown) {
      numbers.textContent = shown = text;
      numbers.style.marginTop = `${(first - 1) * height}px`;
    }
    showMarks(first, last);
    for (const layer of [numbers, marked, shades]) {
      layer.style.transform = `translateY(${-textArea.scrollTop}px)`;
    }
  };
  // Follows at the next frame: a look at the box's layout now would lay out a text that
  // Run may be about to take out of it.
  const count = () => {
    const text = textArea.value;
    lines = 1;
    for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) {
      lines++;
    }
    requestAnimationFrame(follow);
  };
  textArea.addEventListener('input', count);
  textArea.addEventListener('scroll', follow);
  count();

  return {
    count,
    // lineMarks: a Map from each line to mark to its mark; they are drawn at the next frame.
    mark(lineMarks) {
      marks = lineMarks;
      count();
    },
    // Puts the cursor at the start of a line of the box, in view.
    goTo(line) {
      page.goToLine(line, lineHeight());
      follow();
    },
  };
}

// A long list is shown FIRST_ROWS at first, and a last row's button shows the rest: the
// reading of a box of 1,000 records, made afresh as it is edited, took some 300 ms to lay
// its rows out. addRow(item) adds an item's row; moreRow(button) adds the row that holds
// the button, and gives it.
const FIRST_ROWS = 100;
function addRows(items, addRow, moreRow) {
  items.slice(0, FIRST_ROWS).forEach(addRow);
  if (items.length > FIRST_ROWS) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'show-rest';
    button.textContent = words.showRest(items.length - FIRST_ROWS);
    const row = moreRow(button);
    button.addEventListener('click', () => {
      row.remove();
      items.slice(FIRST_ROWS).forEach(addRow);
    });
  }
}

// The panel #read-log and the gutter.
export function readingView(page) {
  const summary = element('read-summary');
  const warningList = element('read-warnings');
  const records = element('read-records');
  const matrix = element('cost-matrix');
  const note = element('cost-matrix-note');
  const gutter = lineGutter(page, element('arbminim-txt'));

  const goTo = (event) => {
    const line = event.target.closest('[data-line]')?.dataset.line;
    if (line) {
      gutter.goTo(Number(line));
    }
  };
  // Each list of line buttons is one stop of the Tab key, at its first; the arrows go along it.
  for (const list of [records, warningList]) {
    list.addEventListener('click', goTo);
    list.addEventListener('keydown', (event) => {
      const buttons = [...list.querySelectorAll('button')];
      const at = buttons.indexOf(event.target);
      const next = buttons[{ ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: buttons.length - 1 }[event.key]];
      if (at >= 0 && next) {
        event.preventDefault();
        event.target.tabIndex = -1;
        next.tabIndex = 0;
        next.focus();
      }
    });
  }
  const lineButton = (line, first) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = first ? 0 : -1;
    button.textContent = line;
    button.title = words.goToLine(line);
    button.setAttribute('aria-label', words.goToLine(line));
    return button;
  };

  function showLog(reading) {
    const { log } = reading;
    const n = log.counts?.numbers[0].value ?? 0;
    summary.textContent = '';
    if (log.stop === 'no-file') {
      summary.textContent = words.readNoFile;
    } else if (log.counts) {
      summary.textContent = words.readCounts(log.counts.line, log.counts.numbers[0].value, log.counts.numbers[1].value);
    }
    if (log.message) {
      const message = document.createElement('span');
      message.lang = 'ro';
      message.textContent = log.message.trim();
      summary.append(` ${words.readRejected} `, message);
    }
    if (log.read > log.records.length) {
      summary.append(` ${words.readKept(log.records.length, log.read)}`);
    }

    const warnings = warningsOf(log);
    warningList.textContent = '';
    const listItem = () => warningList.appendChild(document.createElement('li'));
    addRows(
      warnings,
      (warning) => {
        const item = listItem();
        item.dataset.warning = warning.kind;
        item.dataset.line = warning.line;
        if (warning.record !== undefined) {
          item.dataset.record = warning.record;
        }
        item.append(lineButton(warning.line, warningList.children.length === 1), ` ${warning.text}`);
      },
      (button) => {
        const item = listItem();
        item.append(button);
        return item;
      },
    );
    gutter.mark(markedLines(log, warnings));

    // A rejected file's records were read, but the program builds nothing from them.
    const rejected = !reading.accepted && log.stop !== 'no-file';
    records.textContent = '';
    if (log.records.length > 0) {
      records.createCaption().textContent = words.recordsCaption;
      cellsRow(records.createTHead(), 'th', words.recordHeadings);
      const body = records.createTBody();
      const addRecord = (record) => {
        const [x, y, cost] = record.numbers;
        const row = cellsRow(body, 'td', [
          record.record,
          '',
          fileNode(x.value, n, shownNumber(x)),
          fileNode(y.value, n, shownNumber(y)),
          shownNumber(cost),
          rejected ? words.effects.rejected() : words.effects[record.effect](record.replacedBy),
        ]);
        Object.assign(row.dataset, { record: record.record, line: record.line, effect: record.effect });
        Object.assign(row.dataset, { x: x.value, y: y.value, cost: cost.value });
        if (record.effect === 'replaced') {
          row.dataset.replacedBy = record.replacedBy;
        }
        row.cells[1].appendChild(lineButton(record.line, record.record === 1));
      };
      addRows(log.records, addRecord, (button) => {
        const row = body.insertRow();
        const cell = row.insertCell();
        cell.colSpan = words.recordHeadings.length;
        cell.append(button);
        return row;
      });
    }
  }

  // cost_matrix for nodes 1..n, made once for a reading; at a join step the joined node's row is marked.
  let matrixOf = null;
  function showMatrix(reading, step) {
    const n = reading.graph.nodeCount;
    if (matrixOf?.reading !== reading || matrixOf.naming !== naming) {
      matrixOf = { reading, naming };
      matrix.textContent = '';
      note.textContent = '';
      if (n === 0) {
        return;
      }
      matrix.createCaption();
      const head = matrix.createTHead().insertRow();
      head.appendChild(document.createElement('td'));
      const body = matrix.createTBody();
      for (let i = 1; i <= n; i++) {
        const column = document.createElement('th');
        column.scope = 'col';
        column.textContent = fileNode(i, n);
        head.appendChild(column);
        const row = body.insertRow();
        row.dataset.node = i;
        const name = document.createElement('th');
        name.scope = 'row';
        name.textContent = fileNode(i, n);
        row.appendChild(name);
        for (let j = 1; j <= n; j++) {
          row.insertCell().textContent = reading.matrix[i][j] ?? '·';
        }
      }
    }
    if (n === 0) {
      return;
    }
    const joined = step?.kind === 'join' ? step.selected : 0;
    matrix.caption.textContent = 'cost_matrix';
    note.textContent = words.matrixNote + (joined ? words.matrixJoined(fileNode(joined, n)) : '');
    for (const row of matrix.tBodies[0].rows) {
      if (Number(row.dataset.node) === joined) {
        row.dataset.joined = '';
      } else {
        delete row.dataset.joined;
      }
    }
  }

  // The log is made again only for another reading or language; a step changes the matrix's mark.
  let logOf = null;
  function render(shown) {
    // Too big to follow as the box is edited, or a run's reading still to come (after its prompt).
    if (shown.tooBig || !shown.reading) {
      logOf = null;
      matrixOf = null;
      for (const part of [warningList, records, matrix, note]) {
        part.textContent = '';
      }
      summary.textContent = shown.tooBig ? words.previewTooBig(shown.tooBig) : words.readingFile;
      gutter.mark(new Map());
      return;
    }
    if (logOf?.reading !== shown.reading || logOf.words !== words || logOf.naming !== naming) {
      logOf = { reading: shown.reading, words, naming };
      showLog(shown.reading);
    }
    showMatrix(shown.reading, shown.steps[shown.step]);
  }

  return {
    update(state, changed) {
      if (changed.has('run')) {
        gutter.count();
      }
      const shown = state.run && shownOf(state);
      if (shown?.graph && (shownChanged(changed) || changed.has('fileRead'))) {
        render(shown);
      }
    },
  };
}
