// The views that hand a graph on (see page.js): #share's link, which carries the
// graph, its start node, the step shown and the boxes of the hidden answer and the
// guesses; the run that such a link asks for when the page opens with it; and
// #new-exercise, a graph made from a seed and screened by the program's own build.
import { exerciseText, screened, seededRandom } from '../model/exercise.js';
import { readGraph, replaySteps, startProgram } from '../program/program.js';
import { LINK_LIMIT, readFragment, shareFragment } from '../model/share_link.js';
import { words } from '../words/words.js';

const body = document.body;
const element = (id) => document.getElementById(id);

// What the next run is asked to do: { start, step, seed }, each may be absent.
let wanted = null;

function runAsked(page, bytes, asked) {
  wanted = asked;
  page.runBytes(bytes);
}

// The run a link or an exercise asked for: the start node given at the first prompt,
// the step shown once the result is printed, body's data-seed for an exercise's graph.
export function askedRun(page) {
  return {
    reset(run) {
      run.request = wanted ?? {};
      wanted = null;
      if (run.request.seed === undefined || run.request.seed === null) {
        delete body.dataset.seed;
      } else {
        body.dataset.seed = run.request.seed;
      }
    },
    show(run) {
      // A preview of the edited box (preview.js) is shown as a run, but was asked for by no link.
      const start = run.request?.start;
      if (start && run.reading && !run.request.given) {
        run.request.given = true;
        page.picture.pick(start);
      }
    },
    built(run) {
      const step = run.request.step;
      if (step !== undefined && step !== null) {
        run.step = Math.min(step, run.steps.length - 1);
      }
    },
  };
}

// Runs arbminim.txt of bytes in an instance of its own, from node 1, and gives its
// graph and steps once the result is printed.
function buildFromNodeOne(bytes) {
  let built = null;
  const io = {
    started() {},
    stdout() {},
    stderr() {},
    read: (program, capacity, deliver) => deliver(new TextEncoder().encode('1\n')),
    awaitKey: (program, done) => {
      const graph = readGraph(program);
      built = { graph, steps: replaySteps(program, graph) };
      done();
    },
  };
  return startProgram(bytes, io, () => false).then(() => built);
}

// A bound on the graphs tried for one seed, so that a screen no graph passes cannot hang the page.
const EXERCISE_TRIES = 200;

// The first graph from the seed that passes the screen, as text.
async function exerciseFrom(seed) {
  const random = seededRandom(seed);
  for (let tries = 0; tries < EXERCISE_TRIES; tries++) {
    const text = exerciseText(random);
    const { graph, steps } = await buildFromNodeOne(new TextEncoder().encode(text));
    if (screened(steps, graph)) {
      return text;
    }
  }
  throw new Error(`no exercise from seed ${seed}`);
}

// #new-exercise: a fresh graph from a new seed, run from node 1 with #predict ticked.
export function newExercise(page) {
  const button = element('new-exercise');
  const make = (seed) => {
    button.disabled = true;
    button.setAttribute('aria-busy', 'true');
    exerciseFrom(seed).then((text) => {
      button.disabled = false;
      button.removeAttribute('aria-busy');
      element('predict').checked = true;
      runAsked(page, new TextEncoder().encode(text), { start: 1, seed });
    });
  };
  button.addEventListener('click', () => make(crypto.getRandomValues(new Uint32Array(1))[0]));
  page.makeExercise = make;
  return {};
}

// #share: the link to this page with the run's graph, in #share-link and the clipboard;
// #share-note says why there is none, or what a link the page opened with could not do.
export function shareLink(page) {
  const button = element('share');
  const field = element('share-link');
  const note = element('share-note');
  // The note's reason and the words for it, in the language of the moment.
  let said = null;
  const tell = (reason, say) => {
    said = say;
    note.textContent = say ? say() : '';
    if (reason) {
      note.dataset.reason = reason;
    } else {
      delete note.dataset.reason;
    }
  };
  button.addEventListener('click', () => {
    const run = page.run();
    if (run.bytes.length > LINK_LIMIT) {
      field.value = '';
      tell('too-big', () => words.asks.tooBig(run.bytes.length, LINK_LIMIT));
      return;
    }
    const fragment = shareFragment({
      bytes: run.bytes,
      start: run.steps[0]?.start,
      step: run.step,
      hide: element('hide-answer').checked,
      predict: element('predict').checked,
      seed: body.dataset.seed,
    });
    field.value = `${location.href.split('#')[0]}#${fragment}`;
    field.select();
    tell('select', () => words.asks.selectCopy);
    navigator.clipboard?.writeText(field.value).then(
      () => tell('copied', () => words.asks.copied),
      () => {},
    );
  });
  // The page opened with a link: once the page's own first run has started, the link's run replaces it.
  const opened = readFragment(location.hash);
  if (opened?.problem) {
    tell(opened.problem, () => words.asks[opened.problem]);
  } else if (opened) {
    element('hide-answer').checked = opened.hide;
    element('predict').checked = opened.predict;
    queueMicrotask(() => {
      if (opened.bytes) {
        runAsked(page, opened.bytes, opened);
      } else {
        page.makeExercise(opened.seed);
      }
    });
  }
  const enable = (run) => {
    button.disabled = !run.bytes;
  };
  return {
    reset(run) {
      field.value = '';
      if (note.dataset.reason !== 'foreign' && note.dataset.reason !== 'damaged') {
        tell(null, null);
      }
      enable(run);
    },
    show: enable,
    language() {
      note.textContent = said ? said() : '';
    },
  };
}
