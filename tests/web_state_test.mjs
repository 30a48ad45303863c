// The page's state (web/model/state.js), imported as it is: each field written by its
// owner alone, and every view told once of all that a write and the writes it led to changed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { heldAt } from '../web/model/questions.js';
import { createState, shownOf } from '../web/model/state.js';

test('a field is written by its owner alone; another module that writes it throws, and nothing changes', () => {
  const { state, writer } = createState([]);
  writer('page')({ step: 3 });
  assert.equal(state.step, 3);
  for (const [owner, fields] of [
    ['preview', { step: 4 }],
    ['asks', { run: {} }],
    ['page', { stale: true }],
    ['page', { nothing: 1 }],
  ]) {
    assert.throws(() => writer(owner)(fields), new RegExp(`^Error: ${owner} writes ${Object.keys(fields)[0]}`));
  }
  assert.deepEqual([state.step, state.run, state.stale], [3, null, false]);
});

test('views are told what changed, in their order, and a write made while they are told comes after, to all', () => {
  const told = [];
  let asks;
  const views = [
    { update: (state, changed) => told.push(['first', [...changed]]) },
    {
      update: (state, changed) => {
        told.push(['second', [...changed]]);
        // A view that answers a change with a write of its own field.
        if (changed.has('step')) {
          asks({ answer: 'hidden' });
        }
      },
    },
  ];
  const { state, writer } = createState(views);
  asks = writer('asks');
  writer('page')({ step: 1 }, ['steps']);
  assert.deepEqual(told, [
    ['first', ['step', 'steps']],
    ['second', ['step', 'steps']],
    ['first', ['answer']],
    ['second', ['answer']],
  ]);
  assert.equal(state.answer, 'hidden');
});

test('what is shown: the preview while there is one, else the run at the step shown', () => {
  const { state, writer } = createState([]);
  const run = {
    bytes: new Uint8Array([52]),
    graph: { nodeCount: 4 },
    places: null,
    fileRead: null,
    steps: [1, 2],
    matches: true,
  };
  writer('page')({ run, step: 1 });
  assert.deepEqual(shownOf(state), {
    bytes: run.bytes,
    graph: run.graph,
    places: null,
    reading: null,
    steps: [1, 2],
    step: 1,
    matches: true,
    preview: false,
  });
  const preview = { bytes: new Uint8Array([51]), graph: { nodeCount: 3 }, preview: true };
  writer('preview')({ preview, stale: true });
  assert.equal(shownOf(state), preview);
});

// The kinds of the steps of a build of four nodes: after the seed, a select and a join for each pass.
const KINDS = ['seed', 'select', 'join', 'select', 'join', 'select', 'join'];

test('a question holds the step at the first one open from the step shown; an answered one holds no more', () => {
  const steps = KINDS.map((kind) => ({ kind }));
  const modes = { hide: false, predict: false, fill: false, changedOnly: false, test: false };
  const cases = [
    { name: 'no mode ticked', step: 0, modes, held: Infinity },
    { name: 'a guess at the start', step: 0, modes: { ...modes, predict: true }, held: 0 },
    { name: 'a guess answered', step: 0, modes: { ...modes, predict: true }, guessed: [0], held: 2 },
    { name: 'the table after a pick', step: 0, modes: { ...modes, fill: true }, held: 1 },
    { name: 'both, the guess first', step: 1, modes: { ...modes, predict: true, fill: true }, guessed: [0], held: 1 },
    { name: 'both, the table filled', step: 1, modes: { ...modes, predict: true, fill: true }, filled: [1], held: 2 },
    { name: 'from a later step', step: 4, modes: { ...modes, fill: true }, held: 5 },
    { name: 'every question answered', step: 0, modes: { ...modes, fill: true }, filled: [1, 3, 5], held: Infinity },
    { name: 'the questions over', step: 0, modes: { ...modes, predict: true }, over: true, held: Infinity },
  ];
  for (const { name, step, modes: ticked, guessed = [], filled = [], over = false, held } of cases) {
    const state = {
      run: { steps },
      step,
      modes: ticked,
      guess: { answered: new Set(guessed) },
      table: { answered: new Map(filled.map((index) => [index, {}])) },
      questionsOver: over,
      preview: null,
    };
    assert.equal(heldAt(state), held, name);
  }
  assert.equal(heldAt({ run: null }), Infinity, 'no run');
});
