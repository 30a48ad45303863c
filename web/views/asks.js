// The views that ask, and the state's modes, answer and guess: the answer hidden until
// its step, a guess of each join, and a check of a student's own join order or parent
// list. Each guess and check is judged by model/judge.js against the program's own steps.
import { NO_GUESSES, shownOf } from '../model/state.js';
import { asksAt, checkWork, judgeGuess } from '../model/judge.js';
import { isResultLine } from '../words/messages.js';
import { words } from '../words/words.js';

const element = (id) => document.getElementById(id);

// Whether a guess is asked for at the step shown: #predict ticked, the run's steps
// shown, a select step next, and no guess made there yet.
export function guessing(state) {
  const { run, step } = state;
  return (
    state.modes.predict &&
    !state.preview &&
    run.steps.length > 0 &&
    asksAt(run.steps, step) &&
    !state.guess.answered.has(step)
  );
}

// The modes' boxes, #hide-answer and #predict (which implies the other), and the state's
// modes and answer. Once the result is printed the steps open at step 0 while the answer
// is hidden, and the terminal's lines from the result on are covered, on screen and for
// screen readers, until the last step is shown or #show-answer is pressed. The answer is
// 'hidden' or 'shown' once the result is printed. A run that a link or an exercise
// asked for may set the boxes.
export function hiddenAnswer(page) {
  const write = page.writer('asks');
  const hideBox = element('hide-answer');
  const predictBox = element('predict');
  const showButton = element('show-answer');
  const terminalBox = element('terminal-box');
  const cover = document.createElement('div');
  cover.id = 'answer-cover';
  cover.hidden = true;
  terminalBox.append(cover);
  // Hides the terminal's rows from the result's on, in its drawing and in its accessibility tree.
  const rule = document.createElement('style');
  document.head.append(rule);
  const hiding = () => page.state.modes.hide || page.state.modes.predict;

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
    cover.hidden = row === null;
    if (row !== null) {
      const rowElement = terminalBox.querySelector('.xterm-rows').children[row];
      const top = rowElement.getBoundingClientRect().top - terminalBox.getBoundingClientRect().top;
      cover.style.top = `${top}px`;
    }
  };
  for (const event of ['onWriteParsed', 'onScroll', 'onResize', 'onRender']) {
    page.term[event](place);
  }
  showButton.addEventListener('click', () => {
    write({ answer: 'shown' });
    hideBox.focus();
  });
  // Ticked with a build shown, the answer is hidden again and the steps go back to the start.
  const changed = () => {
    const { state } = page;
    write({ modes: { hide: hideBox.checked, predict: predictBox.checked } });
    if (state.run.steps.length === 0) {
      return;
    }
    if (hiding() && state.answer !== 'hidden') {
      write({ answer: 'hidden' });
      page.showStep(0);
    } else if (!hiding() && state.answer === 'hidden') {
      write({ answer: 'shown' });
    }
  };
  hideBox.addEventListener('change', changed);
  predictBox.addEventListener('change', changed);
  return {
    update(state, changes) {
      const { run } = state;
      if (changes.has('run')) {
        const { hide = hideBox.checked, predict = predictBox.checked } = run.request;
        hideBox.checked = hide;
        predictBox.checked = predict;
        write({ modes: { hide, predict }, answer: undefined });
      }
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

// #predict: at each step that a select step follows, the student names the node that
// joins next, by a click, a tap or Enter on it in the drawing, or #guess-none; the
// guess is judged, and the steps go on to the program's pick.
export function predictJoins(page) {
  const write = page.writer('asks');
  const question = element('question');
  const none = element('guess-none');
  const feedback = element('feedback');
  const score = element('score');
  const answer = (node) => {
    const { state } = page;
    if (!guessing(state)) {
      return;
    }
    const judged = judgeGuess(state.run.steps, state.step, node);
    const { guess } = state;
    write({
      guess: {
        answered: new Set(guess.answered).add(state.step),
        asked: guess.asked + 1,
        right: guess.right + (judged.verdict === 'right' ? 1 : 0),
        verdict: judged.verdict,
        say: judged.say,
      },
    });
    page.showStep(state.step + 1);
    // The guess's node or button is no longer there to hold the focus; the next step is one key away.
    element('step-forward').focus();
  };
  none.addEventListener('click', () => answer(0));
  page.actions.guess = answer;
  return {
    update(state, changed) {
      if (changed.has('run')) {
        write({ guess: NO_GUESSES });
      }
      const { guess } = state;
      if (['guess', 'modes', 'language', 'naming'].some((name) => changed.has(name))) {
        feedback.textContent = guess.say ? guess.say() : '';
        score.dataset.right = guess.right;
        score.dataset.asked = guess.asked;
        score.textContent = words.asks.score(guess.right, guess.asked);
        score.hidden = !state.modes.predict && guess.asked === 0;
      }
      const asking = state.run && guessing(state);
      question.hidden = !asking;
      none.disabled = !asking;
    },
  };
}

// #check: a join order or a parent list typed into #check-text, checked against the
// program's build; #check-result says where the first difference is, and its data the
// verdict, and the pass and reason or the node; the page shows the step of the difference.
export function workCheck(page) {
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
      }
      const none = shownOf(state).steps.length === 0;
      field.disabled = none;
      button.disabled = none;
    },
  };
}
