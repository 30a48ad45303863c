// The views of the build's steps: the step bar with its counter and play, the
// step's sentence, Prim's table at the step and the trace of the passes so far.
// Each is a view of the page (page.js): reset() on a new run, show(run) for its
// step, language() after a change of language.
import { changedNodes, rowCells, stepSentence } from '../model/steps.js';
import { words } from '../words/words.js';

const body = document.body;

// Empties a table and gives it its caption and a row of column headings; gives its body.
export function startTable(table, caption, headings) {
  table.textContent = '';
  table.createCaption().textContent = caption;
  const head = table.createTHead().insertRow();
  for (const heading of headings) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = heading;
    head.appendChild(cell);
  }
  return table.createTBody();
}

// Sets an element's text, class and data, each only where it differs, so that a step
// re-lays out only what it changed.
function setCell(element, text, className) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
  if (element.className !== className) {
    element.className = className;
  }
}

function setData(element, key, value) {
  if (value === null) {
    delete element.dataset[key];
  } else if (element.dataset[key] !== String(value)) {
    element.dataset[key] = value;
  }
}

const STEP_HOOKS = ['step', 'steps', 'stepKind', 'selected'];
const MOVES = {
  'step-first': () => 0,
  'step-back': (step) => step - 1,
  'step-forward': (step) => step + 1,
  'step-last': () => Infinity,
};
const KEYS = { ArrowLeft: 'step-back', ArrowRight: 'step-forward', Home: 'step-first', End: 'step-last' };
const TITLES = { 'step-first': 'first', 'step-back': 'back', 'step-forward': 'forward', 'step-last': 'last' };

// The step bar: its buttons and keys move through the steps, Play shows them in turn at the
// slider's speed; body's data-step, data-steps, data-step-kind and data-selected name the step.
export function stepBar(page) {
  const bar = document.getElementById('steps');
  const playButton = document.getElementById('step-play');
  const speed = document.getElementById('step-speed');
  let timer = null;
  const stop = () => {
    clearInterval(timer);
    timer = null;
    playButton.textContent = words.play;
  };
  const play = () => {
    const run = page.run();
    if (run.step === run.steps.length - 1) {
      page.showStep(0);
    }
    playButton.textContent = words.pause;
    timer = setInterval(
      () => {
        page.showStep(run.step + 1);
        if (run.step === run.steps.length - 1) {
          stop();
        }
      },
      2400 / Number(speed.value),
    );
  };
  const move = (id) => {
    stop();
    page.showStep(MOVES[id](page.run().step));
  };
  for (const id of Object.keys(MOVES)) {
    document.getElementById(id).addEventListener('click', () => move(id));
  }
  // With no steps there is nothing to play.
  playButton.addEventListener('click', () => {
    if (timer) {
      stop();
    } else if (page.run().steps.length > 0) {
      play();
    }
  });
  speed.addEventListener('input', () => {
    if (timer) {
      stop();
      play();
    }
  });
  // The keys move a step only while a button of the step bar has the focus; the slider keeps its arrows.
  bar.addEventListener('keydown', (event) => {
    if (KEYS[event.key] && event.target.tagName === 'BUTTON') {
      event.preventDefault();
      move(KEYS[event.key]);
    }
  });
  return {
    reset() {
      stop();
      for (const key of STEP_HOOKS) {
        delete body.dataset[key];
      }
      bar.hidden = true;
    },
    show(run) {
      if (run.steps.length === 0) {
        return;
      }
      const step = run.steps[run.step];
      bar.hidden = false;
      body.dataset.step = run.step;
      body.dataset.steps = run.steps.length;
      body.dataset.stepKind = step.kind;
      if (step.kind === 'select') {
        body.dataset.selected = step.selected;
      } else {
        delete body.dataset.selected;
      }
      document.getElementById('step-count').textContent = words.stepOf(run.step, run.steps.length);
    },
    language() {
      for (const [id, word] of Object.entries(TITLES)) {
        const button = document.getElementById(id);
        button.title = words[word];
        button.setAttribute('aria-label', words[word]);
      }
      bar.setAttribute('aria-label', words.steps);
      document.getElementById('speed-label').textContent = words.speed;
      playButton.textContent = timer ? words.pause : words.play;
    },
  };
}

// The step's sentence, or the note that the steps and the printed tree differ.
export function sentence() {
  const text = document.getElementById('step-text');
  return {
    reset() {
      text.textContent = '';
    },
    show(run) {
      if (run.steps.length > 0) {
        text.textContent = run.matches ? stepSentence(run.steps, run.step, run.graph) : words.mismatch;
      }
    },
  };
}

// #prim-table: the step's rows, made once for a graph and then changed in place. The pick
// of a select step is marked, and a join's changed entries; a node with no link to the
// tree yet shows the start node the program keeps for it, greyed, with the reason.
export function stepTable() {
  const table = document.getElementById('prim-table');
  return {
    reset() {
      table.textContent = '';
    },
    show(run) {
      if (run.steps.length === 0) {
        return;
      }
      const { steps, step: index } = run;
      const step = steps[index];
      const changed = changedNodes(steps, index);
      const before = index > 0 ? steps[index - 1].rows : null;
      if (table.rows.length !== step.rows.length) {
        const rows = startTable(table, '', words.headings);
        for (let i = 1; i < step.rows.length; i++) {
          const tr = rows.insertRow();
          words.headings.forEach(() => tr.insertCell());
        }
      }
      setCell(table.caption, words.tableCaption, '');
      [...table.tHead.rows[0].cells].forEach((cell, c) => setCell(cell, words.headings[c], ''));
      for (let i = 1; i < step.rows.length; i++) {
        const row = step.rows[i];
        const tr = table.rows[i];
        setData(tr, 'node', i);
        setData(tr, 'inTree', row.nearest === 0 ? 1 : 0);
        setData(tr, 'nearest', row.nearest);
        setData(tr, 'cost', row.cost === null ? '' : row.cost);
        setData(tr, 'parent', row.parent);
        setData(tr, 'changed', changed.has(i) ? '' : null);
        const rowClass = step.kind === 'select' && i === step.selected ? 'picked' : '';
        if (tr.className !== rowClass) {
          tr.className = rowClass;
        }
        const noLink = row.nearest !== 0 && row.cost === null;
        tr.title = noLink ? words.noLinkWhy : '';
        const cells = rowCells(row, i);
        const old = before ? rowCells(before[i], i) : null;
        cells.forEach((text, c) => {
          const mark = changed.has(i) && (!old || old[c] !== text) ? 'changed' : '';
          setCell(tr.cells[c], text, noLink && (c === 2 || c === 3) ? `${mark} no-link`.trim() : mark);
        });
      }
    },
  };
}

// #trace: the passes joined so far.
export function trace() {
  const list = document.getElementById('trace');
  return {
    reset() {
      list.textContent = '';
    },
    show(run) {
      if (run.steps.length === 0) {
        return;
      }
      list.textContent = '';
      for (const join of run.steps[run.step].joins) {
        const item = document.createElement('li');
        item.dataset.node = join.node;
        item.dataset.via = join.via;
        item.dataset.cost = join.cost;
        item.dataset.total = join.total;
        item.textContent = words.traceLine(join.pass, join.node, join.via, join.cost, join.total);
        list.appendChild(item);
      }
    },
  };
}
