// A student's work saved, and the class's files marked. #save-work saves the run's
// graph, start node, boxes and answers (model/work_file.js), under the name typed in
// #student-name, which stays in the page. Files chosen in #mark-files, or dropped on
// #marks (or on the page, when each is a saved work), are marked by the program
// (program/marking_runs.js), a row each; #marks-csv saves the rows. A row's name runs
// that file's graph in the page from its start node, and #marks-answers lists each of
// its answers beside the program's. A file's graph is compared with the assigned one:
// that of the page's last run not started from a row.
import PAGE_VERSION from 'page-version';

import { COLUMNS } from '../model/table_fill.js';
import {
  assignedText,
  marksCsv,
  problemText,
  readWork,
  sameBytes,
  workFileName,
  workText,
} from '../model/work_file.js';
import { markFile } from '../program/marking_runs.js';
import { words } from '../words/words.js';
import { download, textAddress } from './exports.js';
import { startTable } from './tables.js';

const element = (id) => document.getElementById(id);
const readText = (file) => file.text().catch(() => null);
// A file dropped on the page is taken for a saved work when it reads as one, damaged fields and all.
const isWork = (text) => text !== null && !['not-json', 'foreign'].includes(readWork(text).problem);
const valueText = (value) => (typeof value === 'boolean' ? words[value ? 'yes' : 'no'] : value);

// An answer as judged (model/marking.js), beside the program's.
const ANSWER_TEXTS = {
  guess: (judged) => `${words.work.guessed(judged.pass, judged.node)} ${judged.say()}`,
  cell: (judged) =>
    words.work.cell(
      judged.pass,
      judged.node,
      words.headings[COLUMNS.indexOf(judged.column) + 1],
      valueText(judged.value),
      valueText(judged.program()),
      judged.verdict === 'right',
    ),
  check: (judged) => `${words.work.checked(judged.value)} ${judged.say()}`,
};

export function work(page) {
  const write = page.writer('work');
  const nameField = element('student-name');
  const save = element('save-work');
  const table = element('marks');
  const csv = element('marks-csv');
  const shownNote = element('marks-shown');
  const list = element('marks-answers');
  nameField.addEventListener('input', () => write({ studentName: nameField.value }));
  save.addEventListener('click', () => {
    const { run, studentName: name, modes, naming, answers = [] } = page.state;
    const start = run.steps[0].start;
    // The naming goes with the boxes, so that a teacher can tell how the student saw the nodes.
    const text = workText({
      version: PAGE_VERSION,
      name,
      bytes: run.bytes,
      start,
      modes: { ...modes, letters: naming === 'letters' },
      answers,
    });
    download(workFileName(name, start), textAddress('application/json', text));
  });
  csv.addEventListener('click', () => {
    const { rows, assigned } = page.state.marks;
    download('arbminim-marks.csv', textAddress('text/csv', marksCsv(rows, assigned)));
  });
  // Each choice of files replaces the rows, which come one by one; a later choice stops an earlier one.
  let choices = 0;
  const mark = async (files, texts) => {
    const choice = ++choices;
    const rows = [];
    write({ marks: { ...page.state.marks, rows } });
    for (const [i, file] of files.entries()) {
      const row = await markFile(file.name, texts[i]);
      if (choice !== choices) {
        return;
      }
      rows.push(row);
      write({ marks: { ...page.state.marks, rows: [...rows] } });
    }
  };
  const chooser = element('mark-files');
  chooser.addEventListener('change', async () => {
    const files = [...chooser.files];
    // Cleared, so that the same files chosen again, edited, are marked anew.
    chooser.value = '';
    mark(files, await Promise.all(files.map(readText)));
  });
  // Gives whether the files dropped on target are marked; page.js loads them as a graph otherwise.
  page.actions.takeDropped = async (files, target) => {
    const onMarks = table.contains(target);
    // A graph's file, which may be big, is told by its first bytes, before it is read whole.
    const starts = await Promise.all(files.map((file) => readText(file.slice(0, 8))));
    if (!onMarks && !starts.every((start) => /^\s*\{/.test(start))) {
      return false;
    }
    const texts = await Promise.all(files.map(readText));
    const taken = onMarks || texts.every(isWork);
    if (taken) {
      mark(files, texts);
    }
    return taken;
  };
  table.addEventListener('click', (event) => {
    const row = page.state.marks.rows[event.target.closest('tr[data-index]')?.dataset.index];
    if (row?.work) {
      page.runBytes(row.work.bytes, { start: row.work.start, hide: false, predict: false, fill: false, marked: row });
    }
  });

  const showRows = (state) => {
    const { rows, assigned } = state.marks;
    const shown = state.run.request.marked;
    const body = startTable(table, words.work.caption, words.work.headings);
    rows.forEach((row, index) => {
      const tr = body.insertRow();
      const cell = (text) => {
        const td = tr.insertCell();
        td.textContent = text;
        return td;
      };
      Object.assign(tr.dataset, {
        file: row.file,
        index,
        assigned: sameBytes(row.work?.bytes, assigned) ? 'yes' : 'no',
      });
      cell(row.file);
      const who = tr.insertCell();
      if (row.work) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = row.work.name || words.work.noName;
        who.append(button);
      }
      if (row === shown) {
        tr.setAttribute('aria-current', 'true');
      }
      if (row.problem) {
        tr.dataset.problem = row.problem;
        cell(problemText(row)).colSpan = 3;
      } else {
        const { guesses, cells, firstWrongPass } = row.marks;
        tr.dataset.guesses = `${guesses.right}/${guesses.asked}`;
        tr.dataset.cells = `${cells.right}/${cells.asked}`;
        tr.dataset.firstWrongPass = firstWrongPass ?? '';
        [tr.dataset.guesses, tr.dataset.cells, firstWrongPass ?? words.none].forEach(cell);
      }
      cell(assignedText(row, assigned));
    });
    csv.disabled = rows.length === 0;
    shownNote.textContent = shown ? words.work.shown(shown.work.name || shown.file, shown.work.start) : '';
    list.textContent = '';
    for (const judged of shown?.marks?.judged ?? []) {
      const item = document.createElement('li');
      item.textContent = ANSWER_TEXTS[judged.kind](judged);
      list.append(item);
    }
  };
  return {
    update(state, changed) {
      const { run, marks } = state;
      if (changed.has('run') && !run.request.marked) {
        write({ marks: { ...marks, assigned: run.bytes } });
      }
      save.disabled = run.steps.length === 0;
      if (['marks', 'run', 'language', 'naming'].some((name) => changed.has(name))) {
        showRows(state);
      }
    },
  };
}
