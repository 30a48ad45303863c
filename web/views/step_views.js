// The views of the build's steps: the step bar with its counter and play, the
// step's sentence, Prim's table at the step (with the cells a student fills in) and the
// trace of the passes so far. While the box's preview is shown, which has no steps, each
// keeps the run's last step.
import { heldAt, openQuestion } from '../model/questions.js';
import { shownChanged, shownOf } from '../model/state.js';
import { changedCells, rowCells, stepSentence } from '../model/steps.js';
import { COLUMNS, askedCells, programValue } from '../model/table_fill.js';
import { naming, words } from '../words/words.js';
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
// slider's speed. Its move(id) is an action of the page, for the projector's keys. While a
// question holds the step shown, the ways forward are disabled, and their title says why.
export function stepBar(page) {
  const bar = document.getElementById('steps');
  const playButton = document.getElementById('step-play');
  const onward = ['step-forward', 'step-last', 'step-play'].map((id) => document.getElementById(id));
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
        if (last() || heldAt(state) === state.step) {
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
      const held = Boolean(state.run) && heldAt(state) === state.step;
      for (const button of onward) {
        button.disabled = held;
        button.title = held ? words.asking.held : (words.texts[button.dataset.wordTitle] ?? '');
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
        // A sentence longer than its box (page.css) scrolls, and can then be reached by keyboard.
        // Measured at the next frame, once the other views have written: measured here, it laid
        // the page out twice a step (the redraw benchmark's time four times over).
        requestAnimationFrame(() => {
          if (text.scrollHeight > text.clientHeight) {
            text.tabIndex = 0;
          } else {
            text.removeAttribute('tabindex');
          }
        });
      }
    },
  };
}

// The cells of #prim-table that are inputs at the step shown, by `${node}:${column}`:
// while the table is asked, the cells asked, empty; at the join after a table filled in,
// the cells the student gave, as { value, verdict } once judged. Null when there are none.
function filledCells(state) {
  const { steps } = state.run;
  if (openQuestion(state) === 'table') {
    const asked = askedCells(steps, state.step, state.modes.changedOnly);
    return { asking: true, cells: new Map(asked.map((cell) => [`${cell.node}:${cell.column}`, null])) };
  }
  const filled = state.modes.fill && !state.preview && state.table.answered.get(state.step - 1);
  return filled
    ? { asking: false, cells: new Map(filled.cells.map((cell) => [`${cell.node}:${cell.column}`, cell])) }
    : null;
}

// A cell as an input: one to fill in, or the student's answer, read only, each wrong
// one showing the program's value, marked as put right. An input already there for the
// same question is kept, with what is typed in it; gives whether one was made.
function fillCell(td, node, heading, column, given, index, steps) {
  const kind = `${index}:${given ? 'given' : 'asked'}`;
  let input = td.firstElementChild;
  const made = input?.fillKind !== kind;
  if (made) {
    input = document.createElement('input');
    input.fillKind = kind;
    input.dataset.node = node;
    input.dataset.column = column;
    if (column === 'in-tree') {
      input.type = 'checkbox';
    } else {
      Object.assign(input, { type: 'text', autocomplete: 'off', spellcheck: false, size: 3 });
    }
    td.replaceChildren(input);
  }
  if (input.type === 'text') {
    // A phone's number pad has no letters, which a node's cell takes while the nodes are so named.
    input.inputMode = column !== 'cost' && naming === 'letters' ? 'text' : 'numeric';
  }
  let label = words.asking.cell(node, heading);
  if (given) {
    const wrong = given.verdict === 'wrong';
    const value = wrong ? programValue(steps, index, node, column) : given.value;
    input[column === 'in-tree' ? 'checked' : 'value'] = value;
    input.size = Math.max(3, String(value).length);
    if (column === 'in-tree') {
      input.disabled = true;
    } else {
      input.readOnly = true;
    }
    setData(input, 'verdict', given.verdict);
    const typed = typeof given.value === 'boolean' ? (given.value ? words.yes : words.no) : given.value.trim();
    if (given.verdict) {
      label += `, ${wrong ? words.asking.putRight(typed) : words.asking.right}`;
    }
  }
  td.className = given?.verdict === 'wrong' ? 'put-right' : '';
  input.setAttribute('aria-label', label);
  return made;
}

// #prim-table: the step's rows, made once for a graph and then changed in place. The pick
// of a select step is marked, and a join's changed entries; a node with no link to the
// tree yet shows the start node the program keeps for it, greyed, with the reason. While
// the table is asked, its cells asked are inputs, the first of which takes the focus.
export function stepTable() {
  const table = document.getElementById('prim-table');
  return {
    update(state, changes) {
      if (changes.has('run')) {
        table.textContent = '';
      }
      const refill = ['modes', 'table', 'guess', 'questionsOver'].some((name) => changes.has(name));
      const shown = shownSteps(state, refill ? new Set(['step']) : changes);
      if (!shown) {
        return;
      }
      const fill = shown.preview ? null : filledCells(state);
      let made = false;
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
          const key = `${i}:${COLUMNS[c - 1]}`;
          if (fill?.cells.has(key)) {
            const given = fill.cells.get(key);
            const asked = fill.asking ? index : index - 1;
            made = fillCell(tr.cells[c], i, words.headings[c], COLUMNS[c - 1], given, asked, steps) || made;
            return;
          }
          const mark = changedAt[i][c] ? 'changed' : '';
          setCell(tr.cells[c], text, noLink && (c === 2 || c === 3) ? `${mark} no-link`.trim() : mark);
        });
      }
      if (made && fill.asking) {
        table.querySelector('input').focus();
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
