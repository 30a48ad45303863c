// The page's state: one object, each of whose fields one module alone writes, through
// the writer made for it; every view reads the whole and is told what changed.
//   language            page.js            'en' or 'ro'
//   run                 page.js            the run: its bytes and request, the graph and places, the
//                                          output, status, messages, steps, the reading of its file
//   step                page.js            the step of run.steps shown
//   stale, preview      views/preview.js   whether the box holds other bytes than the run's; its
//                                          graph, read without a run, shown while it does
//   modes, answer,      views/asks.js      the boxes that hide the answer and ask for each join;
//   guess, table,                          the answer 'hidden' or 'shown'; the guesses so far; the
//   questionsOver,                         tables filled in so far; whether Show the answer ended the
//   answers                                run's questions; every answer of the run, in order
//   present             views/present.js   the projector's view and its blank screen
//   sourceBeside        views/source.js    whether the code stands beside the table
//   studentName, marks  views/work.js      the name typed for the saved work; the students' files
//                                          marked, and the assigned graph's bytes, which each file's
//                                          is compared with: the last run's that no row started
//   naming              views/naming.js    how the page names the nodes: 'numbers' or 'letters'

const OWNERS = {
  language: 'page',
  run: 'page',
  step: 'page',
  stale: 'preview',
  preview: 'preview',
  modes: 'asks',
  answer: 'asks',
  guess: 'asks',
  table: 'asks',
  questionsOver: 'asks',
  answers: 'asks',
  present: 'present',
  sourceBeside: 'source',
  studentName: 'work',
  marks: 'work',
  naming: 'naming',
};

export const NO_GUESSES = { answered: new Set(), right: 0, asked: 0, verdict: null, say: null };
// The tables filled in: answered maps a step index to { cells, right, asked } (right and
// asked null for a pass taken in test mode and not yet judged); feedback is the first
// wrong cell of the last judging (judgeTable's first), or null.
export const NO_TABLES = { answered: new Map(), right: 0, asked: 0, submitted: false, feedback: null };

// views: objects with update(state, changed), changed being a Set of the names of the
// fields written and of the events that their owner names (for the run: 'graph',
// 'steps', 'status', 'messages', 'fileRead', 'ended'). A write made while the views are
// told of another is told to all of them after it.
export function createState(views) {
  const state = {
    language: 'en',
    run: null,
    step: 0,
    stale: false,
    preview: null,
    modes: { hide: false, predict: false, fill: false, changedOnly: false, test: false },
    answer: undefined,
    guess: NO_GUESSES,
    table: NO_TABLES,
    questionsOver: false,
    answers: [],
    present: { on: false, blank: false },
    sourceBeside: false,
    studentName: '',
    marks: { rows: [], assigned: null },
    naming: 'numbers',
  };
  let pending = null;
  const tell = (changed) => {
    if (pending) {
      changed.forEach((name) => pending.add(name));
      return;
    }
    pending = new Set(changed);
    while (pending.size > 0) {
      const now = pending;
      pending = new Set();
      for (const view of views) {
        view.update(state, now);
      }
    }
    pending = null;
  };
  // The writer of the fields an owner holds: write(fields, events).
  const writer =
    (owner) =>
    (fields, events = []) => {
      for (const [name, value] of Object.entries(fields)) {
        if (OWNERS[name] !== owner) {
          throw new Error(`${owner} writes ${name}, which ${OWNERS[name] ?? 'no module'} owns`);
        }
        state[name] = value;
      }
      tell([...Object.keys(fields), ...events]);
    };
  return { state, writer };
}

// What the page shows: the box's preview while there is one, else the run at its step.
// { bytes, graph, places, reading, steps, step, matches, preview, tooBig }.
export function shownOf(state) {
  if (state.preview) {
    return state.preview;
  }
  const { run } = state;
  return {
    bytes: run.bytes,
    graph: run.graph,
    places: run.places,
    reading: run.fileRead,
    steps: run.steps,
    step: state.step,
    matches: run.matches,
    preview: false,
  };
}

// Whether a change in changed alters what is shown.
const SHOWN = ['run', 'graph', 'steps', 'step', 'preview', 'places', 'language', 'naming'];
export const shownChanged = (changed) => SHOWN.some((name) => changed.has(name));
