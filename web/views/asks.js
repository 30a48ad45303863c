// The views that ask, and the state's modes, answer, guess, table, questionsOver and
// answers: the answer hidden until its step, a guess of each join, the table filled in
// at each join, and a check of a student's own join order or parent list. Each answer
// is judged by model/judge.js or model/table_fill.js against the program's own steps,
// and kept in the run's answers.
import { NO_GUESSES, NO_TABLES, shownOf } from '../model/state.js';
import { checkWork, judgeGuess } from '../model/judge.js';
import { readNodeName } from '../model/node_names.js';
import { openQuestion } from '../model/questions.js';
import { judgeTable, tableAskedAt } from '../model/table_fill.js';
import { isResultLine } from '../words/messages.js';
import { words } from '../words/words.js';
import { setData } from './tables.js';

const element = (id) => document.getElementById(id);

// An answer as the run's answers keep it.
const answerOf = (kind, step, node = null, column = null, value = null) => ({
  kind,
  step,
  node,
  column,
  value,
  at: Date.now(),
});

// After an answer the steps have gone on: the focus goes to the next question if one is
// open there (its own view gives it the focus), else to the next step, one key away.
function goOn(page) {
  if (!openQuestion(page.state)) {
    element('step-forward').focus();
  }
}

// The modes' boxes, #hide-answer, #predict and #fill-table (which imply the first) with
// #fill-changed and #fill-test, and the state's modes and answer. Once the result is
// printed the steps open at step 0 while the answer is hidden, and the terminal's lines
// from the result on are covered, on screen and for screen readers, until the last step
// is shown or #show-answer is pressed, which also ends the run's questions. The answer is
// 'hidden' or 'shown' once the result is printed. A run that a link or an exercise
// asked for may set the boxes.
export function hiddenAnswer(page) {
  const write = page.writer('asks');
  const hideBox = element('hide-answer');
  const predictBox = element('predict');
  const fillBox = element('fill-table');
  const changedBox = element('fill-changed');
  const testBox = element('fill-test');
  const showButton = element('show-answer');
  const terminalBox = element('terminal-box');
  const cover = document.createElement('div');
  cover.id = 'answer-cover';
  cover.hidden = true;
  terminalBox.append(cover);
  // Hides the terminal's rows from the result's on, in its drawing and in its accessibility tree.
  const rule = document.createElement('style');
  document.head.append(rule);
  const hiding = () => page.state.modes.hide || page.state.modes.predict || page.state.modes.fill;

  // The first row on the terminal's screen to hide, or null when none is.
  const firstHiddenRow = () => {
    if (page.state.answer !== 'hidden') {
      return null;
    }
    const buffer = page.term.buffer.active;
    for (let y = 0; y < buffer.length; y++) {
      if (isResultLine(buffer.getLine(y).translateToString(true))) {
        const row = Math.max(0, y - buffer.viewportY);
        return row < page.term.rows ? row : null;
      }
    }
    return null;
  };
  const place = () => {
    const row = firstHiddenRow();
    const text =
      row === null
        ? ''
        : `#terminal .xterm-rows > :nth-child(n + ${row + 1}), ` +
          `#terminal .xterm-accessibility-tree > :nth-child(n + ${row + 1}) { visibility: hidden; }`;
    if (rule.textContent !== text) {
      rule.textContent = text;
    }
    // Right after a resize xterm.js may not have drawn the row yet: its onRender places the cover then.
    const rowElement = row === null ? null : terminalBox.querySelector('.xterm-rows').children[row];
    cover.hidden = !rowElement;
    if (rowElement) {
      const top = rowElement.getBoundingClientRect().top - terminalBox.getBoundingClientRect().top;
      cover.style.top = `${top}px`;
    }
  };
  for (const event of ['onWriteParsed', 'onScroll', 'onResize', 'onRender']) {
    page.term[event](place);
  }
  showButton.addEventListener('click', () => {
    write({ answer: 'shown', questionsOver: true });
    hideBox.focus();
  });
  const modes = () => ({
    hide: hideBox.checked,
    predict: predictBox.checked,
    fill: fillBox.checked,
    changedOnly: changedBox.checked,
    test: testBox.checked,
  });
  // Ticked with a build shown, the answer is hidden again and the steps go back to the start.
  const changed = () => {
    const { state } = page;
    write({ modes: modes() });
    if (state.run.steps.length === 0) {
      return;
    }
    // Back to the start first: at the last step the answer is shown.
    if (hiding() && state.answer !== 'hidden') {
      page.showStep(0);
      write({ answer: 'hidden' });
    } else if (!hiding() && state.answer === 'hidden') {
      write({ answer: 'shown' });
    }
  };
  for (const box of [hideBox, predictBox, fillBox, changedBox, testBox]) {
    box.addEventListener('change', changed);
  }
  return {
    update(state, changes) {
      const { run } = state;
      if (changes.has('run')) {
        const { hide = hideBox.checked, predict = predictBox.checked, fill = fillBox.checked } = run.request;
        hideBox.checked = hide;
        predictBox.checked = predict;
        fillBox.checked = fill;
        write({
          modes: modes(),
          answer: undefined,
          guess: NO_GUESSES,
          table: NO_TABLES,
          questionsOver: false,
          answers: [],
        });
      }
      changedBox.disabled = !state.modes.fill;
      testBox.disabled = !state.modes.fill;
      if (changes.has('steps') && run.steps.length > 0) {
        write({ answer: hiding() ? 'hidden' : 'shown' });
      }
      if (state.answer === 'hidden' && !state.preview && state.step === run.steps.length - 1) {
        write({ answer: 'shown' });
      }
      if (changes.has('answer') || changes.has('run')) {
        showButton.hidden = state.answer !== 'hidden';
        place();
      }
      if (changes.has('language')) {
        cover.textContent = words.asks.cover;
      }
    },
  };
}

// The keys a phone offers for a node typed: its number pad has no letters.
const keysFor = (naming) => (naming === 'letters' ? 'text' : 'numeric');

// A score, with the word that nothing more is asked once the questions are over.
function showScore(part, state, right, asked, say) {
  setData(part, 'right', right);
  setData(part, 'asked', asked);
  const text = state.questionsOver ? words.asking.over(say(right, asked)) : say(right, asked);
  if (part.textContent !== text) {
    part.textContent = text;
  }
}

// What the table's question shows follows from these alone: a pasted stream of wrong start
// nodes changes the run's status thousands of times, and each would redo it.
const TABLE_FIELDS = ['run', 'steps', 'step', 'preview', 'modes', 'table', 'questionsOver', 'language', 'naming'];

// #predict: at each step that a select step follows, the student names the node that
// joins next, by its number and Enter in #guess-text, a click, a tap or Enter on it in
// the drawing, or #guess-none; the guess is judged, and the steps go on to the program's
// pick. The question takes the focus when it is asked.
export function predictJoins(page) {
  const write = page.writer('asks');
  const question = element('question');
  const typed = element('guess-text');
  const none = element('guess-none');
  const feedback = element('feedback');
  const score = element('score');
  // Whether the last text typed was no node, until the next guess.
  let notNode = false;
  let asked = null;
  const answer = (node) => {
    const { state } = page;
    if (openQuestion(state) !== 'guess') {
      return;
    }
    const judged = judgeGuess(state.run.steps, state.step, node);
    const { guess } = state;
    notNode = false;
    write({
      guess: {
        answered: new Set(guess.answered).add(state.step),
        asked: guess.asked + 1,
        right: guess.right + (judged.verdict === 'right' ? 1 : 0),
        verdict: judged.verdict,
        say: judged.say,
      },
      answers: [...state.answers, answerOf('guess', state.step, node)],
    });
    page.showStep(state.step + 1);
    goOn(page);
  };
  question.addEventListener('submit', (event) => {
    event.preventDefault();
    const text = typed.value;
    const n = page.state.run.graph.nodeCount;
    typed.value = '';
    const node = readNodeName(text, n);
    notNode = node === undefined;
    if (notNode) {
      feedback.textContent = words.asking.notNode(n);
    } else {
      answer(node);
    }
  });
  none.addEventListener('click', () => answer(0));
  page.actions.guess = answer;
  return {
    update(state, changed) {
      const { guess } = state;
      if (['guess', 'modes', 'questionsOver', 'language', 'naming'].some((name) => changed.has(name))) {
        feedback.textContent = notNode ? words.asking.notNode(state.run.graph.nodeCount) : guess.say ? guess.say() : '';
        typed.inputMode = keysFor(state.naming);
        showScore(score, state, guess.right, guess.asked, words.asks.score);
        score.hidden = !state.modes.predict && guess.asked === 0;
      }
      const asking = state.run && openQuestion(state) === 'guess';
      question.hidden = !asking;
      none.disabled = !asking;
      const now = asking && `${state.step}`;
      if (now && asked !== now) {
        typed.focus();
      }
      asked = changed.has('run') ? null : now;
    },
  };
}

// #fill-table: at each step that a join follows, the student fills in the table as it
// will be after the join, in the inputs that #prim-table shows in the cells asked
// (step_views.js); Enter goes to the next cell, and #check-table or Enter on the last
// judges them all. Practice: each check is judged and scored at once, and the steps go on
// to the join. Test (#fill-test): each pass is taken as it is, and #submit-work judges
// them all once the last is taken, once a run.
export function tableFill(page) {
  const write = page.writer('asks');
  const table = element('prim-table');
  const help = element('table-question');
  const checkButton = element('check-table');
  const submitButton = element('submit-work');
  const feedback = element('table-feedback');
  const score = element('table-score');
  // The pass taken last in test mode, of which the feedback tells, until the work is submitted.
  let taken = null;
  const inputs = () => [...table.querySelectorAll('input')];
  const cellOf = (input) => ({
    node: Number(input.dataset.node),
    column: input.dataset.column,
    value: input.type === 'checkbox' ? input.checked : input.value,
  });
  const typedOf = (cells) => new Map(cells.map((cell) => [`${cell.node}:${cell.column}`, cell.value]));
  const check = () => {
    const { state } = page;
    if (openQuestion(state) !== 'table') {
      return;
    }
    const { steps, graph } = state.run;
    const index = state.step;
    const cells = inputs().map(cellOf);
    const answers = [
      ...state.answers,
      ...cells.map((cell) => answerOf('cell', index, cell.node, cell.column, cell.value)),
    ];
    const answered = new Map(state.table.answered);
    if (state.modes.test) {
      answered.set(index, { cells, right: null, asked: null });
      taken = steps[index + 1].pass;
      write({ table: { ...state.table, answered, feedback: null }, answers });
    } else {
      const judged = judgeTable(steps, graph, index, typedOf(cells));
      answered.set(index, { cells: judged.cells, right: judged.right, asked: judged.asked });
      taken = null;
      const { right, asked } = state.table;
      write({
        table: {
          answered,
          right: right + judged.right,
          asked: asked + judged.asked,
          submitted: false,
          feedback: judged.first,
        },
        answers,
      });
    }
    page.showStep(index + 1);
    // Once the last pass is taken in test mode, the work is one key away from being submitted.
    if (submitButton.hidden) {
      goOn(page);
    } else {
      submitButton.focus();
    }
  };
  checkButton.addEventListener('click', check);
  table.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !event.target.matches('input') || openQuestion(page.state) !== 'table') {
      return;
    }
    event.preventDefault();
    const all = inputs();
    const next = all[all.indexOf(event.target) + 1];
    if (next) {
      next.focus();
    } else {
      check();
    }
  });
  // Each pass taken is judged against the program's table; the first pass with a wrong cell is told.
  submitButton.addEventListener('click', () => {
    const { state } = page;
    if (state.table.submitted) {
      return;
    }
    const { steps, graph } = state.run;
    let { right, asked } = state.table;
    let first = null;
    const answered = new Map(state.table.answered);
    for (const [index, entry] of answered) {
      if (entry.asked === null) {
        const judged = judgeTable(steps, graph, index, typedOf(entry.cells));
        answered.set(index, { cells: judged.cells, right: judged.right, asked: judged.asked });
        right += judged.right;
        asked += judged.asked;
        first ??= judged.first;
      }
    }
    taken = null;
    write({ table: { answered, right, asked, submitted: true, feedback: first } });
    feedback.focus();
  });
  return {
    update(state, changed) {
      if (!state.run || !TABLE_FIELDS.some((name) => changed.has(name))) {
        return;
      }
      if (changed.has('run')) {
        taken = null;
      }
      const { table: filled, modes } = state;
      const { steps } = state.run;
      const asking = openQuestion(state) === 'table';
      help.hidden = !asking;
      checkButton.hidden = !asking;
      const waiting = [...filled.answered.values()].some((entry) => entry.asked === null);
      const left = steps.some((step, index) => tableAskedAt(steps, index) && !filled.answered.has(index));
      submitButton.hidden = !(modes.fill && waiting && !left && !filled.submitted && !state.questionsOver);
      const first = filled.feedback;
      for (const key of ['rule', 'node', 'column', 'pass']) {
        setData(feedback, key, first?.[key]);
      }
      const said = first
        ? filled.submitted
          ? words.asking.firstWrong(first.pass, first.say())
          : first.say()
        : taken
          ? words.asking.taken(taken)
          : filled.asked > 0
            ? words.asking.allRight
            : '';
      if (feedback.textContent !== said) {
        feedback.textContent = said;
      }
      showScore(score, state, filled.right, filled.asked, words.asking.tableScore);
      score.hidden = filled.asked === 0 && (!modes.fill || modes.test);
    },
  };
}

// #check: a join order or a parent list typed into #check-text, checked against the
// program's build; #check-result says where the first difference is, and its data the
// verdict, and the pass and reason or the node; the page shows the step of the difference.
export function workCheck(page) {
  const write = page.writer('asks');
  const form = element('check-form');
  const field = element('check-text');
  const button = element('check');
  const result = element('check-result');
  let say = null;
  const KEYS = ['verdict', 'pass', 'reason', 'node', 'unreadable'];
  const clear = () => {
    for (const key of KEYS) {
      delete result.dataset[key];
    }
    say = null;
    result.textContent = '';
  };
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const { run } = page.state;
    if (run.steps.length === 0) {
      return;
    }
    const checked = checkWork(run.steps, run.graph, field.value);
    clear();
    for (const key of KEYS) {
      if (checked[key] !== undefined) {
        result.dataset[key] = checked[key];
      }
    }
    say = checked.say;
    result.textContent = say();
    write({ answers: [...page.state.answers, answerOf('check', page.state.step, null, null, field.value)] });
    if (checked.step !== undefined) {
      page.showStep(checked.step);
    }
  });
  return {
    update(state, changed) {
      if (!state.run) {
        return;
      }
      if (changed.has('run')) {
        clear();
      }
      if (changed.has('language') || changed.has('naming')) {
        result.textContent = say ? say() : '';
        field.inputMode = keysFor(state.naming);
      }
      const none = shownOf(state).steps.length === 0;
      field.disabled = none;
      button.disabled = none;
    },
  };
}
