// The views of the build's steps: the step bar with its counter and play, the
// step's sentence, Prim's table at the step and the trace of the passes so far. While
// the box's preview is shown, which has no steps, each keeps the run's last step.
import { shownChanged, shownOf } from '../model/state.js';
import { changedCells, rowCells, stepSentence } from '../model/steps.js';
import { words } from '../words/words.js';
import { setCell, setData, startTable } from './tables.js';

// The steps shown, or null when there are none to show.
function shownSteps(state, changed) {
  const shown = state.run && shownOf(state);
  return shown?.graph && shown.steps.length > 0 && shownChanged(changed) ? shown : null;
}

const MOVES = {
  'step-first': () => 0,
  'step-back': (step) => step - 1,
  'step-forward': (step) => step + 1,
  'step-last': () => Infinity,
};
const KEYS = { ArrowLeft: 'step-back', ArrowRight: 'step-forward', Home: 'step-first', End: 'step-last' };

// The step bar: its buttons and keys move through the steps, Play shows them in turn at the
// slider's speed. Its move(id) is an action of the page, for the projector's keys.
export function stepBar(page) {
  const bar = document.getElementById('steps');
  const playButton = document.getElementById('step-play');
  const speed = document.getElementById('step-speed');
  let timer = null;
  const stop = () => {
    clearInterval(timer);
    timer = null;
    playButton.textContent = words.texts.play;
  };
  const play = () => {
    const { state } = page;
    const last = () => state.step === state.run.steps.length - 1;
    if (last()) {
      page.showStep(0);
    }
    playButton.textContent = words.pause;
    timer = setInterval(
      () => {
        page.showStep(state.step + 1);
        if (last()) {
          stop();
        }
      },
      2400 / Number(speed.value),
    );
  };
  const move = (id) => {
    stop();
    page.showStep(MOVES[id](page.state.step));
  };
  page.actions.move = move;
  for (const id of Object.keys(MOVES)) {
    document.getElementById(id).addEventListener('click', () => move(id));
  }
  // With no steps there is nothing to play.
  playButton.addEventListener('click', () => {
    if (timer) {
      stop();
    } else if (page.state.run.steps.length > 0) {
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
    update(state, changed) {
      if (changed.has('run')) {
        stop();
        bar.hidden = true;
      }
      if (changed.has('language')) {
        playButton.textContent = timer ? words.pause : words.texts.play;
      }
      const shown = shownSteps(state, changed);
      if (shown) {
        bar.hidden = false;
        document.getElementById('step-count').textContent = words.stepOf(shown.step, shown.steps.length);
      }
    },
  };
}

// The step's sentence, or the note that the steps and the printed tree differ.
export function sentence() {
  const text = document.getElementById('step-text');
  return {
    update(state, changed) {
      if (changed.has('run')) {
        text.textContent = '';
      }
      const shown = shownSteps(state, changed);
      if (shown) {
        text.textContent = shown.matches ? stepSentence(shown.steps, shown.step, shown.graph) : words.mismatch;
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
    update(state, changes) {
      if (changes.has('run')) {
        table.textContent = '';
      }
      const shown = shownSteps(state, changes);
      if (!shown) {
        return;
      }
      const { steps, step: index } = shown;
      const step = steps[index];
      const changedAt = changedCells(steps, index);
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
        setData(tr, 'changed', changedAt[i].some(Boolean) ? '' : null);
        const rowClass = step.kind === 'select' && i === step.selected ? 'picked' : '';
        if (tr.className !== rowClass) {
          tr.className = rowClass;
        }
        const noLink = row.nearest !== 0 && row.cost === null;
        tr.title = noLink ? words.noLinkWhy : '';
        rowCells(row, i).forEach((text, c) => {
          const mark = changedAt[i][c] ? 'changed' : '';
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
    update(state, changed) {
      if (changed.has('run')) {
        list.textContent = '';
      }
      const shown = shownSteps(state, changed);
      if (!shown) {
        return;
      }
      list.textContent = '';
      for (const join of shown.steps[shown.step].joins) {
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
