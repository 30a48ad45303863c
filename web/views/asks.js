// The views that ask (see page.js): the answer hidden until its step, a guess of
// each join, and a check of a student's own join order or parent list. Each guess
// and check is judged by judge.js against the program's own steps.
import { asksAt, checkWork, judgeGuess } from '../model/judge.js';
import { words } from '../words/words.js';

const body = document.body;
const element = (id) => document.getElementById(id);

// The result's first line on the terminal: the unreached nodes, when some are, or the cost.
const ANSWER_LINE = /^(costul este |graful nu este conex)/;

// Gives the fixed texts of this feature's elements their words, by id.
export function nameAskTexts() {
  for (const [id, text] of Object.entries(words.asks.texts)) {
    element(id).textContent = text;
  }
  element('asks').setAttribute('aria-label', words.asks.asksLabel);
}

// #hide-answer (and #predict, which implies it): once the result is printed the steps
// open at step 0, and the terminal's lines from the result on are covered, on screen and
// for screen readers, until the last step is shown or #show-answer is pressed. run.answer
// and body's data-answer are 'hidden' or 'shown' once the result is printed.
export function hiddenAnswer(page) {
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
  const hiding = () => hideBox.checked || predictBox.checked;

  // The first row on the terminal's screen to hide, or null when none is.
  const firstHiddenRow = (run) => {
    if (run?.answer !== 'hidden') {
      return null;
    }
    const buffer = page.term.buffer.active;
    for (let y = 0; y < buffer.length; y++) {
      if (ANSWER_LINE.test(buffer.getLine(y).translateToString(true))) {
        const row = Math.max(0, y - buffer.viewportY);
        return row < page.term.rows ? row : null;
      }
    }
    return null;
  };
  const place = () => {
    const row = firstHiddenRow(page.run());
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
  let watching = false;
  const setAnswer = (run, answer) => {
    if (!watching) {
      watching = true;
      for (const event of ['onWriteParsed', 'onScroll', 'onResize', 'onRender']) {
        page.term[event](place);
      }
    }
    run.answer = answer;
    if (answer) {
      body.dataset.answer = answer;
    } else {
      delete body.dataset.answer;
    }
    showButton.hidden = answer !== 'hidden';
    place();
  };
  showButton.addEventListener('click', () => {
    const run = page.run();
    setAnswer(run, 'shown');
    hideBox.focus();
    page.showStep(run.step);
  });
  // Ticked with a build shown, the answer is hidden again and the steps go back to the start.
  const changed = () => {
    const run = page.run();
    if (run.steps.length === 0) {
      return;
    }
    if (hiding() && run.answer !== 'hidden') {
      setAnswer(run, 'hidden');
      page.showStep(0);
    } else if (!hiding() && run.answer === 'hidden') {
      setAnswer(run, 'shown');
      page.showStep(run.step);
    }
  };
  hideBox.addEventListener('change', changed);
  predictBox.addEventListener('change', changed);
  return {
    reset(run) {
      setAnswer(run, undefined);
    },
    built(run) {
      // The key to the program's words gives the tree of its own example from node 1.
      const shown = run.bytes && new TextDecoder().decode(run.bytes);
      if (shown === element('arbminim-txt').defaultValue) {
        body.dataset.answerExample = '';
      } else {
        delete body.dataset.answerExample;
      }
      if (hiding()) {
        run.step = 0;
      }
      setAnswer(run, hiding() ? 'hidden' : 'shown');
    },
    show(run) {
      if (run.answer === 'hidden' && run.step === run.steps.length - 1) {
        setAnswer(run, 'shown');
      }
    },
    language() {
      nameAskTexts();
      cover.textContent = words.asks.cover;
    },
  };
}

// #predict: at each step that a select step follows, the student names the node that
// joins next, by a click, a tap or Enter on it in the drawing, or #guess-none; the
// guess is judged, and the steps go on to the program's pick. run.guessing says
// whether a guess is asked for at the step shown.
export function predictJoins(page) {
  const box = element('predict');
  const question = element('question');
  const none = element('guess-none');
  const feedback = element('feedback');
  const score = element('score');
  // The last answer's sentence, in the language of the moment.
  let say = null;
  const showScore = (run) => {
    score.dataset.right = run.right;
    score.dataset.asked = run.asked;
    score.textContent = words.asks.score(run.right, run.asked);
    score.hidden = !box.checked && run.asked === 0;
  };
  const answer = (guess) => {
    const run = page.run();
    const judged = judgeGuess(run.steps, run.step, guess);
    run.answered.add(run.step);
    run.asked++;
    run.right += judged.verdict === 'right' ? 1 : 0;
    body.dataset.verdict = judged.verdict;
    say = judged.say;
    feedback.textContent = say();
    showScore(run);
    page.showStep(run.step + 1);
    // The guess's node or button is no longer there to hold the focus; the next step is one key away.
    element('step-forward').focus();
  };
  none.addEventListener('click', () => answer(0));
  box.addEventListener('change', () => {
    const run = page.run();
    showScore(run);
    if (run.steps.length > 0) {
      page.showStep(run.step);
    }
  });
  return {
    reset(run) {
      run.answered = new Set();
      run.right = 0;
      run.asked = 0;
      run.guessing = false;
      delete body.dataset.verdict;
      say = null;
      feedback.textContent = '';
      question.hidden = true;
      none.disabled = true;
      showScore(run);
    },
    show(run) {
      run.guessing = box.checked && run.steps.length > 0 && asksAt(run.steps, run.step) && !run.answered.has(run.step);
      question.hidden = !run.guessing;
      none.disabled = !run.guessing;
    },
    pick(run, node) {
      if (run.guessing) {
        answer(node);
      }
    },
    language() {
      feedback.textContent = say ? say() : '';
      const run = page.run();
      if (run) {
        showScore(run);
      }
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
  const clear = () => {
    for (const key of ['verdict', 'pass', 'reason', 'node', 'unreadable']) {
      delete result.dataset[key];
    }
    say = null;
    result.textContent = '';
  };
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const run = page.run();
    if (run.steps.length === 0) {
      return;
    }
    const checked = checkWork(run.steps, run.graph, field.value);
    clear();
    for (const key of ['verdict', 'pass', 'reason', 'node', 'unreadable']) {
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
  const enable = (run) => {
    field.disabled = run.steps.length === 0;
    button.disabled = run.steps.length === 0;
  };
  return {
    reset(run) {
      clear();
      enable(run);
    },
    show: enable,
    language() {
      result.textContent = say ? say() : '';
    },
  };
}
