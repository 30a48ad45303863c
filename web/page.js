// The page: runs the program in a fresh instance for each run, with arbminim.txt
// taken from the text area, a loaded file or an example, and keeps the state's run,
// step and language (model/state.js), which every view of VIEWS reads. A view is made
// once, given the page, and has update(state, changed), in which it changes its own
// elements only. The page's words come in English and Romanian (words/); the program's
// dialogue is the same in both.
import EXAMPLES from 'examples';

import { heldAt } from './model/questions.js';
import { keepPlaces, movedPlaces, placesOf } from './model/places.js';
import { createState } from './model/state.js';
import { stepsMatchPrinted } from './model/steps.js';
import { readFile } from './program/file_reading.js';
import { LineDiscipline } from './program/line_discipline.js';
import { readGraph, replaySteps, startProgram } from './program/program.js';
import { hiddenAnswer, predictJoins, tableFill, workCheck } from './views/asks.js';
import { drawing, linksTable } from './views/drawing.js';
import { exports } from './views/exports.js';
import { fixedTexts } from './views/fixed_texts.js';
import { handouts } from './views/handouts.js';
import { hooks } from './views/hooks.js';
import { Picture } from './views/picture.js';
import { present } from './views/present.js';
import { preview } from './views/preview.js';
import { readingView } from './views/reading_view.js';
import { newExercise, shareLink } from './views/sharing.js';
import { source } from './views/source.js';
import { nodeNames } from './views/naming.js';
import { messageKey, status } from './views/status.js';
import { sentence, stepBar, stepTable, trace } from './views/step_views.js';
import { work } from './views/work.js';
import { MESSAGES } from './words/messages.js';
import { useLanguage, words } from './words/words.js';

const VIEWS = [
  fixedTexts,
  nodeNames,
  status,
  messageKey,
  hiddenAnswer,
  predictJoins,
  workCheck,
  tableFill,
  newExercise,
  shareLink,
  drawing,
  linksTable,
  stepBar,
  sentence,
  stepTable,
  trace,
  exports,
  source,
  present,
  handouts,
  readingView,
  work,
  preview,
  hooks,
];

const body = document.body;
const element = (id) => document.getElementById(id);
const textArea = element('arbminim-txt');
const noFile = element('no-file');
const languageChoice = element('language');
const exampleMenu = element('example');

const views = [];
const { state, writer } = createState(views);
const write = writer('page');

// The cursor's line is reflowed too: the program's last line holds the tree, and a narrower
// terminal would otherwise cut it.
const term = new Terminal({ fontSize: 14, screenReaderMode: true, reflowCursorLine: true });
window.term = term;
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
// Tab and Shift+Tab move the focus out of the terminal, as on the rest of the page, even
// while the program waits for any key; a tab in pasted text still reaches the line.
term.attachCustomKeyEventHandler((event) => event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey);

// What the views may do beside reading the state: each a request that the page's own
// state or controls carry out; `actions` holds those that a view offers the others.
const page = {
  state,
  term,
  writer,
  actions: {},
  // With no steps, the views show the graph alone. No step past an open question is shown.
  showStep(index) {
    write({ step: Math.max(0, Math.min(index, heldAt(state), state.run.steps.length - 1)) });
  },
  // A start node given at the prompt: its number and Enter, typed into the terminal.
  giveStart(node) {
    if (state.run.status.waitsFor === 'start-node' && !state.stale) {
      term.focus();
      term.input(`${node}\r`);
    }
  },
  boxBytes,
  // Puts the cursor at the start of a line of the box, in view.
  goToLine(line, lineHeight) {
    const lines = textArea.value.split('\n');
    const at = lines.slice(0, line - 1).reduce((sum, text) => sum + text.length + 1, 0);
    textArea.focus();
    textArea.setSelectionRange(at, at);
    textArea.scrollTop = Math.max(0, (line - 1) * lineHeight - textArea.clientHeight / 2);
  },
  // Puts bytes in the text area, as a loaded file's, and runs them as request asks
  // ({ start, step, seed, hide, predict, fill }, each may be absent).
  runBytes(bytes, request = {}) {
    loadedBytes = bytes;
    showInBox(new TextDecoder().decode(bytes));
    noFile.checked = false;
    startRun(request);
  },
  picture: new Picture(element('picture'), {
    // A node clicked: the start node at the prompt, else a guess while one is asked for.
    pick: (node) => {
      if (state.run.status.waitsFor === 'start-node' && !state.stale) {
        page.giveStart(node);
      } else {
        page.actions.guess?.(node);
      }
    },
    moved: (node, point) => {
      if (state.preview) {
        page.actions.movePreviewNode(node, point);
      } else {
        state.run.places = movedPlaces(state.run.places, node, point);
        keepPlaces(state.run.bytes, state.run.places);
        write({}, ['places']);
      }
    },
  }),
};
views.push(...VIEWS.map((view) => view(page)));

// Only the output since the last look is searched, from far enough back to find a
// message that it cuts: a pasted stream of wrong answers prints thousands of messages.
const LONGEST_MESSAGE = Math.max(...MESSAGES.map((message) => message.printed.length));
function findMessages(run) {
  const from = Math.max(0, run.searched - LONGEST_MESSAGE);
  const printed = new TextDecoder().decode(Uint8Array.from(run.printed.slice(from)));
  run.searched = run.printed.length;
  const found = MESSAGES.filter((message) => run.messages.includes(message) || printed.includes(message.printed));
  if (found.length !== run.messages.length) {
    run.messages = found;
    write({}, ['messages']);
  }
}

// The status says what the program waits for, from its own calls: say is 'starting',
// 'running', 'prompt', 'key' or 'ended'; waitsFor 'start-node', 'key' or null.
function setStatus(run, say, waitsFor = null) {
  if (state.run !== run) {
    return;
  }
  run.status = { say, waitsFor };
  write({}, ['status']);
}

function setLanguage(language) {
  useLanguage(language);
  document.documentElement.lang = language;
  languageChoice.value = language;
  write({ language });
}

// A loaded file's bytes, as they are, until the text area is edited.
let loadedBytes = null;
textArea.addEventListener('input', () => {
  loadedBytes = null;
  textArea.placeholder = '';
});

// The bytes a run would read now: null for no file.
function boxBytes() {
  return noFile.checked ? null : loadedBytes || new TextEncoder().encode(textArea.value);
}

// A graph bigger than this is kept out of the text area, which then only says what it holds:
// Chromium takes 20 s to lay out a text area of 10 MB (0.1 s for 64 KB), where the program reads it in 0.2 s.
const SHOWN_BYTES = 65536;
// what: the file's name, or the words for text pasted or typed into the area. Emptying a
// box that holds megabytes takes Chromium some 130 ms a 10 MB: its text is hidden from
// layout (kept-out) and emptied once the run's prompt is drawn (afterPrompt).
function keepOutOfTextArea(bytes, what) {
  loadedBytes = bytes;
  if (textArea.value.length > SHOWN_BYTES) {
    textArea.classList.add('kept-out');
  } else {
    textArea.value = '';
  }
  textArea.placeholder = words.tooBig(what, bytes.length);
}

function emptyKeptOutBox() {
  if (textArea.classList.contains('kept-out')) {
    textArea.value = '';
    textArea.classList.remove('kept-out');
  }
}

function showInBox(text) {
  textArea.classList.remove('kept-out');
  textArea.value = text;
  textArea.placeholder = '';
}
// A paste is kept out when the box would hold too much with it, however little it adds.
textArea.addEventListener('paste', (event) => {
  const text = event.clipboardData.getData('text');
  const { value, selectionStart, selectionEnd } = textArea;
  if (value.length - (selectionEnd - selectionStart) + text.length > SHOWN_BYTES) {
    event.preventDefault();
    const whole = value.slice(0, selectionStart) + text + value.slice(selectionEnd);
    keepOutOfTextArea(new TextEncoder().encode(whole), whole === text ? words.pastedText : words.typedText);
  }
});

// Each choice of what to run (a file, a drop, an example, Run) has a number: a file still
// being read when a later choice comes is not run.
let choices = 0;

// The step shown first: the one a link asks for, else the start while the answer is to be
// hidden, else the last; never past the first question.
function firstStep(run) {
  const asked = run.request.step;
  const { hide, predict, fill } = state.modes;
  const wanted = asked !== undefined && asked !== null ? asked : hide || predict || fill ? 0 : Infinity;
  return Math.min(wanted, heldAt(state), run.steps.length - 1);
}

// The program has printed its result: its build, replayed step by step.
function showBuild(run, program) {
  run.asking = false;
  run.steps = replaySteps(program, run.graph);
  if (run.steps.length > 0) {
    run.matches = stepsMatchPrinted(run.steps, new TextDecoder().decode(Uint8Array.from(run.printed)));
    write({ step: firstStep(run) }, ['steps']);
  } else {
    write({}, ['steps']);
  }
}

// What waits until the terminal has drawn what the program wrote before asking, so that
// a big file's prompt comes first: the box emptied of its text, and the file's second
// reading, for its log.
function afterPrompt(run) {
  if (run.fileRead !== undefined) {
    return;
  }
  run.fileRead = null;
  term.write('', () =>
    requestAnimationFrame(() =>
      setTimeout(() => {
        emptyKeptOutBox();
        readFile(run.bytes).then((reading) => {
          run.fileRead = reading;
          if (state.run === run) {
            write({}, ['fileRead']);
          }
        });
      }),
    ),
  );
}

function startRun(request = {}) {
  choices++;
  // Before anything that lays the page out, the focus included.
  if (!loadedBytes && textArea.value.length > SHOWN_BYTES) {
    keepOutOfTextArea(new TextEncoder().encode(textArea.value), words.typedText);
  }
  state.run?.line.dispose();
  const run = {
    bytes: boxBytes(),
    request,
    steps: [],
    matches: false,
    printed: [],
    searched: 0,
    messages: [],
    graph: null,
    places: null,
    fileRead: undefined,
    // Whether the graph is drawn for the start node to be clicked.
    asking: false,
    status: { say: 'starting', waitsFor: null },
    ended: false,
    exitStatus: null,
    line: new LineDiscipline(() => end(130)),
  };
  const end = (exitStatus) => {
    if (state.run !== run) {
      return;
    }
    run.line.dispose();
    run.asking = false;
    run.ended = true;
    run.exitStatus = exitStatus;
    findMessages(run);
    setStatus(run, 'ended');
    write({}, ['ended']);
  };
  term.reset();
  term.loadAddon(run.line);
  write({ run, step: 0 });
  findMessages(run);
  term.focus();
  const tables = (program) => {
    if (!run.graph) {
      run.graph = readGraph(program);
      run.places = placesOf(run.graph, run.bytes);
    }
  };
  const io = {
    started: () => setStatus(run, 'running'),
    stdout: (byte) => {
      run.printed.push(byte);
      run.line.output(byte);
    },
    stderr: (byte) => run.line.output(byte),
    // The only reads are of the start node: the graph is drawn with no tree while they wait.
    read: (program, capacity, deliver) => {
      tables(program);
      findMessages(run);
      setStatus(run, 'prompt', 'start-node');
      // Drawn once, when the start node is first asked for: a click on a node
      // gives it while a read waits, however many times the prompt comes again.
      if (!run.asking) {
        run.asking = true;
        write({}, ['graph']);
        afterPrompt(run);
      }
      run.line.read(capacity, (bytes) => {
        setStatus(run, 'running');
        deliver(bytes);
      });
    },
    awaitKey: (program, done) => {
      tables(program);
      showBuild(run, program);
      afterPrompt(run);
      findMessages(run);
      setStatus(run, 'key', 'key');
      run.line.awaitKey(() => {
        setStatus(run, 'running');
        done();
      });
    },
  };
  startProgram(run.bytes, io, () => state.run !== run).then(end);
}

function loadFile(file) {
  const choice = ++choices;
  file.arrayBuffer().then((buffer) => {
    if (choice !== choices) {
      return;
    }
    if (buffer.byteLength > SHOWN_BYTES) {
      keepOutOfTextArea(new Uint8Array(buffer), file.name);
    } else {
      loadedBytes = new Uint8Array(buffer);
      showInBox(new TextDecoder().decode(loadedBytes));
    }
    noFile.checked = false;
    startRun();
  });
}

element('run').addEventListener('click', () => startRun());
element('file').addEventListener('change', (event) => {
  if (event.target.files.length > 0) {
    loadFile(event.target.files[0]);
    // Cleared, so that choosing the same file again, edited on disk, loads it anew.
    event.target.value = '';
  }
});
body.addEventListener('dragover', (event) => {
  event.preventDefault();
  body.classList.add('dragging');
});
body.addEventListener('dragleave', () => body.classList.remove('dragging'));
body.addEventListener('drop', (event) => {
  event.preventDefault();
  body.classList.remove('dragging');
  // Students' saved work is marked (views/work.js); any other file is the graph, unless a later choice came.
  const files = [...event.dataTransfer.files];
  if (files.length > 0) {
    const choice = ++choices;
    page.actions.takeDropped(files, event.target).then((taken) => taken || choice !== choices || loadFile(files[0]));
  }
});

// The examples' menu: choosing one puts its graph in the text area and runs it. On a closed
// menu the arrows and letters change the choice at once; such a choice runs on Enter. Space
// and Alt with an arrow open the menu, where the choice is made as with a click.
for (const name of Object.keys(EXAMPLES)) {
  exampleMenu.add(new Option(name, name));
}
let keyedChoice = false;
function runExample() {
  keyedChoice = false;
  if (exampleMenu.value !== '') {
    showInBox(EXAMPLES[exampleMenu.value]);
    loadedBytes = null;
    noFile.checked = false;
    // Back to the menu's title, so that the same example can be chosen again.
    exampleMenu.value = '';
    startRun();
  }
}
exampleMenu.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    runExample();
  } else if (!event.altKey) {
    keyedChoice = event.key.length === 1 ? event.key !== ' ' : /^(Arrow|Page|Home|End)/.test(event.key);
  }
});
exampleMenu.addEventListener('pointerdown', () => {
  keyedChoice = false;
});
exampleMenu.addEventListener('change', () => {
  if (!keyedChoice) {
    runExample();
  }
});

languageChoice.addEventListener('change', () => setLanguage(languageChoice.value));
// The first run starts before the terminal is put in the page, so that the program's
// WebAssembly compiles while the terminal is laid out; the program writes nothing before that.
startRun();
setLanguage(navigator.language.toLowerCase().startsWith('ro') ? 'ro' : 'en');
term.open(element('terminal'));
fit.fit();
new ResizeObserver(() => fit.fit()).observe(element('terminal'));
term.focus();
