// A student's saved work (web/model/work_file.js) and its marking (web/program/marking_runs.js
// with web/model/marking.js), imported as they are: a class of files, each marked again by
// the program's own build (tests/program_in_node.mjs), its rows and CSV read as a teacher's
// gradebook would; the file's name, and the file read back byte for byte.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { example } from './program_in_node.mjs';
import { marksCsv, readWork, workFileName, workText } from '../web/model/work_file.js';
import { markFile } from '../web/program/marking_runs.js';

const EXAMPLE = example('arbminim.txt');
const encode = (text) => new TextEncoder().encode(text);
const at = 1767225600000;
const guess = (step, node) => ({ kind: 'guess', step, node, column: null, value: null, at });
const cell = (step, node, column, value) => ({ kind: 'cell', step, node, column, value, at });
const check = (value) => ({ kind: 'check', step: 6, node: null, column: null, value, at });
// The example from node 1 joins 3 through 1, 2 through 3, 4 through 2 (steps 0 to 6): a guess
// is asked at steps 0, 2 and 4, a table at steps 1, 3 and 5.
const RIGHT_GUESSES = [guess(0, 3), guess(2, 2), guess(4, 4)];
// Pass 1's table: node 3 joined through 1; 2 re-pointed to 3 at cost 1; 4 now links through 3 at cost 4.
const PASS_1 = [
  cell(1, 3, 'in-tree', true),
  cell(1, 3, 'nearest', '-'),
  cell(1, 3, 'cost', '-'),
  cell(1, 3, 'parent', '1'),
  cell(1, 2, 'in-tree', false),
  cell(1, 2, 'nearest', '3'),
  cell(1, 2, 'cost', '1'),
  cell(1, 2, 'parent', '0'),
  cell(1, 4, 'in-tree', false),
  cell(1, 4, 'nearest', '3'),
  cell(1, 4, 'cost', '4'),
  cell(1, 4, 'parent', '0'),
];
const PASS_3 = [cell(5, 4, 'in-tree', true), cell(5, 4, 'nearest', '-'), cell(5, 4, 'cost', '-'), cell(5, 4, 'parent', '2')];
const MODES = { hide: false, predict: true };

const saved = (name, answers, { bytes = EXAMPLE, start = 1 } = {}) =>
  workText({ version: '1.1.0', name, bytes, start, modes: MODES, answers });
const edited = (text, edit) => {
  const data = JSON.parse(text);
  edit(data);
  return JSON.stringify(data);
};

const ana = saved('Ana Pop', [...RIGHT_GUESSES, ...PASS_1, ...PASS_3, check('0 3 1 2')]);
// Pass 2's guess is node 4 (costlier); pass 3's parent of node 4 is typed 3, then put right before the check.
const radu = saved('Radu', [
  guess(0, 3),
  guess(2, 4),
  guess(4, 4),
  ...PASS_1,
  cell(5, 4, 'in-tree', true),
  cell(5, 4, 'parent', '3'),
  cell(5, 4, 'parent', '2'),
  cell(5, 4, 'cost', '2'),
  check('3 4 2'),
]);
const CLASS = [
  ['ana.json', ana],
  ['radu.json', radu],
  // Ana's first guess edited to node 2: the marks follow the answer.
  ['ana-edited.json', edited(ana, (data) => (data.answers[0].node = 2))],
  // Figures written into Radu's file are never read.
  ['radu-figures.json', edited(radu, (data) => Object.assign(data, { score: 100, guesses: '3/3', firstWrongPass: null }))],
  // The guesses of another graph, right for it: 2 joins, then 3.
  ['maria.json', saved('Maria, "M."', [guess(0, 2), guess(2, 3)], { bytes: encode('3 2\n1 2 1\n2 3 1\n') })],
  ['cut.json', ana.slice(0, 200)],
  ['graph.json', edited(ana, (data) => (data.graph = 'not base64!'))],
  ['later.json', edited(ana, (data) => (data.version = 2))],
  ['answer.json', edited(ana, (data) => (data.answers[3].column = 'colour'))],
  ['arbminim.txt', new TextDecoder().decode(EXAMPLE)],
  ['other.json', '{"name": "a list of things", "items": []}'],
  ['rejected.json', saved('Ion', [guess(0, 2)], { bytes: encode('4 5\n1 2 3\n') })],
  ['no-such-start.json', saved('Dan', [guess(0, 2)], { start: 9 })],
  ['never-asked.json', saved('Eva', [guess(1, 3)])],
  ['formula.json', saved('=HYPERLINK("x")', [guess(0, 3)])],
  ['unreadable.json', null],
];

describe('a class of saved work, marked again by the program', async () => {
  const rows = [];
  for (const [file, text] of CLASS) {
    rows.push(await markFile(file, text));
  }
  const byFile = Object.fromEntries(rows.map((row) => [row.file, row]));

  test('each file that can be marked: its guesses and cells right out of asked, and the first wrong pass', () => {
    const figures = (row) => [row.work.name, row.marks.guesses, row.marks.cells, row.marks.firstWrongPass, row.marks.checks];
    assert.deepEqual(
      ['ana.json', 'radu.json', 'ana-edited.json', 'radu-figures.json', 'maria.json', 'formula.json'].map((file) =>
        figures(byFile[file]),
      ),
      [
        ['Ana Pop', { right: 3, asked: 3 }, { right: 16, asked: 16 }, null, ['same']],
        ['Radu', { right: 2, asked: 3 }, { right: 14, asked: 15 }, 2, ['differs']],
        ['Ana Pop', { right: 2, asked: 3 }, { right: 16, asked: 16 }, 1, ['same']],
        ['Radu', { right: 2, asked: 3 }, { right: 14, asked: 15 }, 2, ['differs']],
        ['Maria, "M."', { right: 2, asked: 2 }, { right: 0, asked: 0 }, null, []],
        ['=HYPERLINK("x")', { right: 1, asked: 1 }, { right: 0, asked: 0 }, null, []],
      ],
    );
  });

  test('a cell typed again is judged as last typed, and each answer is told beside the program’s', () => {
    const judged = byFile['radu.json'].marks.judged;
    assert.deepEqual(
      judged
        .filter((each) => each.kind === 'cell' && each.node === 4 && each.step === 5)
        .map(({ program, ...cell }) => ({ ...cell, program: program() })),
      [
        { kind: 'cell', step: 5, pass: 3, node: 4, column: 'in-tree', value: true, verdict: 'right', program: true },
        { kind: 'cell', step: 5, pass: 3, node: 4, column: 'cost', value: '2', verdict: 'wrong', rule: 'joined', program: '-' },
        { kind: 'cell', step: 5, pass: 3, node: 4, column: 'parent', value: '2', verdict: 'right', program: '2' },
      ],
    );
    assert.deepEqual(
      judged.filter((each) => each.kind !== 'cell').map((each) => [each.kind, each.verdict, each.say()]),
      [
        ['guess', 'right', 'Right: node 3 joins, at cost 1 through node 1.'],
        [
          'guess',
          'costlier',
          'Node 4’s cheapest link into the tree costs 4 (through node 3), more than node 2’s 1, so node 2 joins, at ' +
            'cost 1 through node 3.',
        ],
        ['guess', 'right', 'Right: node 4 joins, at cost 2 through node 2.'],
        [
          'check',
          'differs',
          'Pass 2: node 4 is not the program’s pick: its cheapest link into the tree costs 4 (through node 3), and a ' +
            'link out of the tree costs 1.',
        ],
      ],
    );
  });

  test('a file that cannot be marked says why', () => {
    assert.deepEqual(
      rows.filter((row) => row.problem).map((row) => [row.file, row.problem, row.detail]),
      [
        ['cut.json', 'not-json', undefined],
        ['graph.json', 'field', 'graph'],
        ['later.json', 'field', 'version'],
        ['answer.json', 'field', 'answers[3]'],
        ['arbminim.txt', 'not-json', undefined],
        ['other.json', 'foreign', undefined],
        ['rejected.json', 'rejected', 'graf respins: muchia 2 lipseste (linia 2: sfarsitul fisierului)'],
        ['no-such-start.json', 'rejected', 'nod de inceput invalid; noduri valide: 1..4'],
        ['never-asked.json', 'misfit', 'answers[0]'],
        ['unreadable.json', 'unreadable', undefined],
      ],
    );
  });

  test('the CSV: a header row and a row per file, quoted where needed, a typed name never a formula', () => {
    const lines = marksCsv(rows, EXAMPLE).split('\r\n');
    assert.deepEqual(lines.slice(0, 7), [
      '\uFEFFFile,Student,Guesses right,Guesses asked,Cells right,Cells asked,First wrong pass,The assigned graph,Why not marked',
      'ana.json,Ana Pop,3,3,16,16,,yes,',
      'radu.json,Radu,2,3,14,15,2,yes,',
      'ana-edited.json,Ana Pop,2,3,16,16,1,yes,',
      'radu-figures.json,Radu,2,3,14,15,2,yes,',
      'maria.json,"Maria, ""M.""",2,2,0,0,,no,',
      'cut.json,,,,,,,no,Not a saved work: the file is not JSON.',
    ]);
    assert.deepEqual(lines.slice(12), [
      'rejected.json,Ion,,,,,,no,The program builds no tree from its graph: graf respins: muchia 2 lipseste (linia 2: sfarsitul fisierului)',
      'no-such-start.json,Dan,,,,,,yes,The program builds no tree from its graph: nod de inceput invalid; noduri valide: 1..4',
      "never-asked.json,Eva,,,,,,yes,Its answer answers[0] was never asked in the program's run.",
      `formula.json,"'=HYPERLINK(""x"")",1,1,0,0,,yes,`,
      'unreadable.json,,,,,,,no,The file could not be read.',
      '',
    ]);
  });
});

describe('the saved file', () => {
  test('is named by the name typed, with only its letters, digits and - kept, and the start node', () => {
    const cases = [
      ['Ana Pop', 1, 'arbminim-work-AnaPop-1.json'],
      ['Ștefan-Ioan Mureșan', 3, 'arbminim-work-Ștefan-IoanMureșan-3.json'],
      ['../../etc/passwd', 2, 'arbminim-work-etcpasswd-2.json'],
      ['a_b.c/d\\e:f*?"<>|', 4, 'arbminim-work-abcdef-4.json'],
      ['', 1, 'arbminim-work-1.json'],
    ];
    assert.deepEqual(
      cases.map(([name, start]) => workFileName(name, start)),
      cases.map((each) => each[2]),
    );
  });

  test('holds the graph’s bytes exactly, whatever they are, and no score', () => {
    const bytes = Uint8Array.from([0x34, 0x20, 0x30, 0x0d, 0x0a, 0xff, 0x00, 0xc8]);
    const text = saved('Ana', RIGHT_GUESSES, { bytes, start: 2 });
    assert.deepEqual(Object.keys(JSON.parse(text)), ['version', 'name', 'graph', 'start', 'modes', 'answers']);
    const { work } = readWork(text);
    assert.deepEqual([work.bytes, work.start, work.modes, work.answers], [bytes, 2, MODES, RIGHT_GUESSES]);
  });
});
