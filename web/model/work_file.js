// A student's work as a saved file, and read back for marking: JSON holding the graph's
// bytes exactly (base64), the start node, the boxes ticked and every answer in the order
// given; never a score, which the marking always works out again. And the marks as CSV.
import { words } from '../words/words.js';
import { COLUMNS } from './table_fill.js';

// NAME is the name typed with only letters, digits and '-' kept; left out when none is.
export function workFileName(name, start) {
  const kept = name.replace(/[^\p{L}\p{Nd}-]/gu, '');
  return `arbminim-work-${kept ? `${kept}-` : ''}${start}.json`;
}

// version: the page's that saves it; answers: the state's, [{ kind, step, node, column, value, at }].
export function workText({ version, name, bytes, start, modes, answers }) {
  const graph = btoa(Array.from(bytes, (byte) => String.fromCharCode(byte)).join(''));
  return JSON.stringify({ version, name, graph, start, modes, answers }, null, 1);
}

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const isCount = (value, low) => Number.isInteger(value) && value >= low;

const FIELDS = {
  // Any page's: each field below is checked for what it holds.
  version: (value) => typeof value === 'string' && value !== '',
  name: (value) => typeof value === 'string',
  graph: (value) => typeof value === 'string' && value.length % 4 === 0 && /^[A-Za-z0-9+/]*={0,2}$/.test(value),
  start: (value) => isCount(value, 1),
  modes: (value) => isObject(value) && Object.values(value).every((mode) => typeof mode === 'boolean'),
  answers: Array.isArray,
};

// What each kind of answer holds beside its step and time.
const ANSWERS = {
  guess: ({ node, column, value }) => isCount(node, 0) && column === null && value === null,
  cell: ({ node, column, value }) =>
    isCount(node, 1) && COLUMNS.includes(column) && typeof value === (column === 'in-tree' ? 'boolean' : 'string'),
  check: ({ node, column, value }) => node === null && column === null && typeof value === 'string',
};
const isAnswer = (answer) =>
  isObject(answer) &&
  Object.hasOwn(ANSWERS, answer.kind) &&
  isCount(answer.step, 0) &&
  Number.isFinite(answer.at) &&
  ANSWERS[answer.kind](answer);

// A saved work's text read back: { work: { name, bytes, start, modes, answers, … } }, or
// { problem, detail }: 'not-json'; 'foreign', JSON but not such a file; 'field', such a
// file with the field named by detail missing or damaged.
export function readWork(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch {
    return { problem: 'not-json' };
  }
  if (!isObject(data) || !['version', 'graph', 'answers'].every((key) => Object.hasOwn(data, key))) {
    return { problem: 'foreign' };
  }
  const field = Object.keys(FIELDS).find((key) => !FIELDS[key](data[key]));
  const answer = field ? -1 : data.answers.findIndex((each) => !isAnswer(each));
  if (field || answer >= 0) {
    return { problem: 'field', detail: field ?? `answers[${answer}]` };
  }
  return { work: { ...data, bytes: Uint8Array.from(atob(data.graph), (char) => char.charCodeAt(0)) } };
}

export const sameBytes = (a, b) => !!a && !!b && a.length === b.length && a.every((byte, i) => byte === b[i]);

// A marked file's row (program/marking_runs.js) in the page's words: what is said of a
// file that could not be marked, and whether its graph is the one assigned.
export const problemText = (row) => words.work.problems[row.problem](row.detail);
export const assignedText = (row, assigned) => words[sameBytes(row.work?.bytes, assigned) ? 'yes' : 'no'];

// A field as RFC 4180 has it: quoted, its quotes doubled, when it holds a comma, a quote or a line break.
const csvField = (value) => {
  const text = String(value ?? '');
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
};
// Texts that come from the students (the name they typed, their file's name), which a
// spreadsheet would take for a formula when they start with = + - @ (or a tab or a carriage
// return), are kept as text by a leading '; the figures, which the page makes, are left as they are.
const typedField = (text) => (/^[=+\-@\t\r]/.test(text) ? `'${text}` : text);

// The marks as CSV, for a gradebook: a header row, one row per file, in UTF-8 with a
// byte-order mark (which spreadsheets need to read it as UTF-8), lines ended by CRLF.
export function marksCsv(rows, assigned) {
  const lines = rows.map((row) => {
    const { marks } = row;
    return [
      typedField(row.file),
      typedField(row.work?.name ?? ''),
      marks?.guesses.right,
      marks?.guesses.asked,
      marks?.cells.right,
      marks?.cells.asked,
      marks?.firstWrongPass,
      assignedText(row, assigned),
      row.problem ? problemText(row) : '',
    ];
  });
  return `\uFEFF${[words.work.csvHeadings, ...lines].map((line) => line.map(csvField).join(',')).join('\r\n')}\r\n`;
}
