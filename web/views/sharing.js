// The views that hand a graph on: #share's link, which carries the graph shown, its
// start node and step when it is the run's, and the boxes of the hidden answer, the
// guesses and the table; #new-exercise, a graph made from a seed and screened by the program's own
// build; and the run that a link or an exercise asks for (its start node given at the
// first prompt; its step, seed and boxes are the run's request, which page.js reads).
import { shownOf } from '../model/state.js';
import { LINK_LIMIT, readFragment, shareFragment } from '../model/share_link.js';
import { exerciseFrom } from '../program/exercises.js';
import { words } from '../words/words.js';

const element = (id) => document.getElementById(id);

// Whether the start node a run was asked for is no node of its graph.
const noSuchStart = (run) => run.request.start > run.graph.nodeCount;

// #new-exercise: a fresh graph from a new seed, run from node 1 with #predict ticked.
function exerciseMaker(page) {
  const button = element('new-exercise');
  // more: what else the run asks for, as a link's boxes.
  return (seed, more = {}) => {
    button.disabled = true;
    button.setAttribute('aria-busy', 'true');
    exerciseFrom(seed).then((text) => {
      button.disabled = false;
      button.removeAttribute('aria-busy');
      page.runBytes(new TextEncoder().encode(text), { ...more, start: 1, seed, predict: true });
    });
  };
}

export function newExercise(page) {
  const make = exerciseMaker(page);
  element('new-exercise').addEventListener('click', () => make(crypto.getRandomValues(new Uint32Array(1))[0]));
  // The runs whose start node was given.
  const given = new WeakSet();
  // A link the page was opened with, or one pasted into its address later: its run replaces the one shown.
  const open = () => {
    const opened = readFragment(location.hash);
    if (opened?.bytes) {
      page.runBytes(opened.bytes, opened);
    } else if (opened && !opened.problem) {
      make(opened.seed, { hide: opened.hide, fill: opened.fill, naming: opened.naming });
    }
  };
  // At the opening, once the page's own first run has started.
  queueMicrotask(open);
  window.addEventListener('hashchange', open);
  return {
    update(state) {
      const { run } = state;
      const start = run.request.start;
      // A start node that is no node of the graph is not typed: #share-note says why.
      if (start && run.status.waitsFor === 'start-node' && !given.has(run)) {
        given.add(run);
        if (!noSuchStart(run)) {
          page.giveStart(start);
        }
      }
    },
  };
}

// #share: the link to this page with the graph shown, in #share-link and the clipboard;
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
    const { state } = page;
    const shown = shownOf(state);
    if (shown.bytes.length > LINK_LIMIT) {
      field.value = '';
      tell('too-big', () => words.asks.tooBig(shown.bytes.length, LINK_LIMIT));
      return;
    }
    // A preview carries its graph alone: it has no start node, step or seed.
    const fragment = shareFragment({
      bytes: shown.bytes,
      start: shown.steps[0]?.start,
      step: shown.step,
      hide: state.modes.hide,
      predict: state.modes.predict,
      fill: state.modes.fill,
      seed: shown.preview ? undefined : (state.run.request.seed ?? undefined),
      naming: state.naming,
    });
    field.value = `${location.href.split('#')[0]}#${fragment}`;
    field.select();
    tell('select', () => words.asks.selectCopy);
    navigator.clipboard?.writeText(field.value).then(
      () => tell('copied', () => words.asks.copied),
      () => {},
    );
  });
  // What a link the page was opened with, or one pasted into its address, could not do.
  const sayProblem = () => {
    const opened = readFragment(location.hash);
    if (opened?.problem) {
      tell(opened.problem, () => words.asks[opened.problem]);
    }
  };
  sayProblem();
  window.addEventListener('hashchange', sayProblem);
  return {
    update(state, changed) {
      const { run } = state;
      if (changed.has('run')) {
        field.value = '';
        if (note.dataset.reason !== 'foreign' && note.dataset.reason !== 'damaged') {
          tell(null, null);
        }
      }
      const unsaid = note.dataset.reason !== 'no-such-start';
      if (unsaid && run.request.start && run.status.waitsFor === 'start-node' && noSuchStart(run)) {
        tell('no-such-start', () => words.asks.noSuchStart(run.request.start, run.graph.nodeCount));
      }
      if (changed.has('language') || changed.has('naming')) {
        note.textContent = said ? said() : '';
      }
      button.disabled = !shownOf(state).bytes;
    },
  };
}
