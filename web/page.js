// The page: runs the program in a fresh instance for each run, with arbminim.txt
// taken from the text area, a loaded file or an example, says in its status what
// the program waits for, and shows the run through its views: the drawing and its
// table of links when the program asks for the start node, and once the result is
// printed the build step by step, with its exports. A view is an object made once
// by a function of VIEWS, given the page, with any of reset(run) on a new run,
// show(run) when the run's graph or step is to be shown, and language() after a
// change of language; built(run) once the steps are replayed, before they are first
// shown (it may choose the step), and pick(run, node) for a node clicked in the
// drawing while no start node is asked for. The page's words come in English and Romanian; the program's
// dialogue is the same in both.
import EXAMPLES from 'examples';

import { hiddenAnswer, predictJoins, workCheck } from './views/asks.js';
import { drawing, linksTable } from './views/drawing.js';
import { exports } from './views/exports.js';
import { handouts } from './views/handouts.js';
import { arrange } from './model/layout.js';
import { LineDiscipline } from './program/line_discipline.js';
import { Picture } from './views/picture.js';
import { present } from './views/present.js';
import { preview } from './views/preview.js';
import { readGraph, replaySteps, startProgram } from './program/program.js';
import { readLog } from './views/reading_view.js';
import { askedRun, newExercise, shareLink } from './views/sharing.js';
import { source } from './views/source.js';
import { stepBar, sentence, stepTable, trace } from './views/step_views.js';
import { stepsMatchPrinted } from './model/steps.js';
import { MESSAGES, useLanguage, words } from './words/words.js';

// The views that ask come first: they choose the step, and whether the drawing takes a guess.
const VIEWS = [
  hiddenAnswer,
  predictJoins,
  workCheck,
  askedRun,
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
  readLog,
  preview,
];

const body = document.body;
const element = (id) => document.getElementById(id);
const textArea = element('arbminim-txt');
const noFile = element('no-file');
const status = element('status');
const stale = element('stale');
const languageChoice = element('language');
const exampleMenu = element('example');

let currentRun = null;

const page = {
  run: () => currentRun,
  showStep,
  show,
  boxBytes,
  picture: new Picture(element('picture'), {
    // A node given at the prompt: its number and Enter, typed into the terminal.
    pick: (node) => {
      if (currentRun.reading && !currentRun.stale) {
        term.focus();
        term.input(`${node}\r`);
      } else {
        each('pick', currentRun, node);
      }
    },
    moved: (node, point) => {
      const run = currentRun.preview ?? currentRun;
      const place = [...run.places.place];
      place[node] = point;
      run.places = { size: run.places.size, place };
      keepPlaces(run.bytes, run.places);
      show(currentRun);
    },
  }),
  // Puts bytes in the text area, as a loaded file's, and runs them.
  runBytes(bytes) {
    loadedBytes = bytes;
    textArea.value = new TextDecoder().decode(bytes);
    textArea.placeholder = '';
    noFile.checked = false;
    startRun();
  },
};
const views = VIEWS.map((view) => view(page));

function each(hook, run, ...more) {
  for (const view of views) {
    view[hook]?.(run, ...more);
  }
}

// While the box is edited, the views show its preview in place of the run (preview.js).
function show(run) {
  const shown = run.preview ?? run;
  if (shown.graph) {
    each('show', shown);
  }
}

const term = new Terminal({ fontSize: 14, screenReaderMode: true });
window.term = term;
page.term = term;
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
// Tab and Shift+Tab move the focus out of the terminal, as on the rest of the page, even
// while the program waits for any key; a tab in pasted text still reaches the line.
term.attachCustomKeyEventHandler((event) => event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey);

// The key to the program's messages, one entry for each, shown once the run has printed it.
const messageKey = element('messages');
for (const message of MESSAGES) {
  const printed = document.createElement('dt');
  printed.lang = 'ro';
  printed.textContent = message.printed;
  messageKey.append(printed, document.createElement('dd'));
  for (const part of [printed, printed.nextSibling]) {
    part.dataset.message = message.key;
  }
}

// Shows the key to each of the program's messages it has printed so far.
// Only the output since the last look is searched, from far enough back to find a
// message that it cuts: a pasted stream of wrong answers prints thousands of messages.
const LONGEST_MESSAGE = Math.max(...MESSAGES.map((message) => message.printed.length));
function showMessages(run) {
  const from = Math.max(0, run.searched - LONGEST_MESSAGE);
  const printed = new TextDecoder().decode(Uint8Array.from(run.printed.slice(from)));
  run.searched = run.printed.length;
  run.messages = MESSAGES.filter((message) => run.messages.includes(message) || printed.includes(message.printed));
  body.dataset.messages = run.messages.map((message) => message.key).join(',');
  for (const part of messageKey.children) {
    part.classList.toggle(
      'shown',
      run.messages.some((message) => message.key === part.dataset.message),
    );
  }
}

// The status says what the program waits for, from its own calls: waitsFor is
// 'start-node', 'key' or absent; text is a word's name or a function that gives the words.
function setStatus(run, text, waitsFor) {
  if (currentRun !== run) {
    return;
  }
  run.status = [text, waitsFor];
  // Set only when it changes, so that a screen reader does not hear the same words again.
  const said = typeof text === 'function' ? text() : words[text];
  if (status.textContent !== said) {
    status.textContent = said;
  }
  if (waitsFor) {
    body.dataset.waitsFor = waitsFor;
  } else {
    delete body.dataset.waitsFor;
  }
}

// The fixed texts, in English as the HTML has them.
const fixedTexts = document.querySelectorAll('[data-word]');
const englishHtml = Object.fromEntries([...fixedTexts].map((part) => [part.dataset.word, part.innerHTML]));

function setLanguage(language) {
  useLanguage(language);
  document.documentElement.lang = language;
  languageChoice.value = language;
  for (const part of fixedTexts) {
    part.innerHTML = (words.html ?? englishHtml)[part.dataset.word];
  }
  MESSAGES.forEach((message, i) => {
    messageKey.children[2 * i + 1].textContent = message[language];
  });
  element('terminal-box').setAttribute('aria-label', words.terminal);
  stale.textContent = words.stale;
  each('language');
  const run = currentRun;
  if (run) {
    setStatus(run, ...run.status);
    show(run);
  }
}

// With no steps, the views show the graph alone.
function showStep(index) {
  const run = currentRun;
  run.step = Math.max(0, Math.min(index, run.steps.length - 1));
  show(run);
}

// The places of the nodes of the last few graphs drawn, by their bytes, so that a dragged
// node stays where it was put: the latest last, each key a hash of the bytes.
const KEPT_PLACES = 8;
const placesByBytes = new Map();

function bytesKey(bytes) {
  let a = 0x811c9dc5;
  let b = 0x9e3779b9;
  for (const byte of bytes) {
    a = Math.imul(a ^ byte, 0x01000193);
    b = Math.imul(b ^ byte, 0x5bd1e995) ^ (b >>> 15);
  }
  return `${bytes.length} ${a >>> 0} ${b >>> 0}`;
}

function keepPlaces(bytes, places) {
  const key = bytesKey(bytes);
  placesByBytes.delete(key);
  placesByBytes.set(key, places);
  if (placesByBytes.size > KEPT_PLACES) {
    placesByBytes.delete(placesByBytes.keys().next().value);
  }
}

function placesOf(graph, bytes) {
  const places = (bytes && placesByBytes.get(bytesKey(bytes))) || arrange(graph);
  if (bytes) {
    keepPlaces(bytes, places);
  }
  return places;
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
// what: the file's name, or the words for text pasted or typed into the area.
function keepOutOfTextArea(bytes, what) {
  loadedBytes = bytes;
  textArea.value = '';
  textArea.placeholder = words.tooBig(what, bytes.length);
}
textArea.addEventListener('paste', (event) => {
  const text = event.clipboardData.getData('text');
  if (text.length > SHOWN_BYTES) {
    event.preventDefault();
    keepOutOfTextArea(new TextEncoder().encode(text), words.pastedText);
  }
});

// Each choice of what to run (a file, a drop, an example, Run) has a number: a file still
// being read when a later choice comes is not run.
let choices = 0;

// The program has printed its result: its build, replayed step by step, ending at the last step.
function showBuild(run, program) {
  run.reading = false;
  run.asking = false;
  run.steps = replaySteps(program, run.graph);
  if (run.steps.length > 0) {
    run.matches = stepsMatchPrinted(run.steps, new TextDecoder().decode(Uint8Array.from(run.printed)));
    body.dataset.stepCheck = run.matches ? 'agrees' : 'differs';
    run.step = run.steps.length - 1;
    each('built', run);
  }
  show(run);
}

function startRun() {
  choices++;
  // Before anything that lays the page out, the focus included.
  if (!loadedBytes && textArea.value.length > SHOWN_BYTES) {
    keepOutOfTextArea(new TextEncoder().encode(textArea.value), words.typedText);
  }
  currentRun?.line.dispose();
  const run = {
    bytes: boxBytes(),
    steps: [],
    step: 0,
    printed: [],
    searched: 0,
    messages: [],
    graph: null,
    reading: false,
    asking: false,
    line: new LineDiscipline(() => end(130)),
  };
  currentRun = run;
  const end = (exitStatus) => {
    if (currentRun !== run) {
      return;
    }
    run.line.dispose();
    run.reading = false;
    run.asking = false;
    body.dataset.exitStatus = exitStatus;
    body.dataset.state = 'ended';
    setStatus(run, () => words.ended(exitStatus));
    showMessages(run);
    if (run.steps.length === 0) {
      show(run);
    }
  };
  term.reset();
  term.loadAddon(run.line);
  stale.hidden = true;
  delete body.dataset.stepCheck;
  each('reset', run);
  delete body.dataset.exitStatus;
  body.dataset.state = 'running';
  setStatus(run, 'starting');
  showMessages(run);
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
      run.reading = true;
      showMessages(run);
      setStatus(run, () => words.prompt(run.graph.nodeCount), 'start-node');
      // Drawn once, when the start node is first asked for: a click on a node
      // gives it while a read waits, however many times the prompt comes again.
      if (!run.asking) {
        run.asking = true;
        show(run);
      }
      run.line.read(capacity, (bytes) => {
        run.reading = false;
        setStatus(run, 'running');
        deliver(bytes);
      });
    },
    awaitKey: (program, done) => {
      tables(program);
      showBuild(run, program);
      showMessages(run);
      setStatus(run, 'key', 'key');
      run.line.awaitKey(() => {
        setStatus(run, 'running');
        done();
      });
    },
  };
  startProgram(run.bytes, io, () => currentRun !== run).then(end);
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
      textArea.value = new TextDecoder().decode(loadedBytes);
      textArea.placeholder = '';
    }
    noFile.checked = false;
    startRun();
  });
}

element('run').addEventListener('click', startRun);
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
  if (event.dataTransfer.files.length > 0) {
    loadFile(event.dataTransfer.files[0]);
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
    textArea.value = EXAMPLES[exampleMenu.value];
    textArea.placeholder = '';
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
setLanguage(navigator.language.toLowerCase().startsWith('ro') ? 'ro' : 'en');
// The first run starts before the terminal is put in the page, so that the program's
// WebAssembly compiles while the terminal is laid out; the program writes nothing before that.
startRun();
term.open(element('terminal'));
fit.fit();
new ResizeObserver(() => fit.fit()).observe(element('terminal'));
term.focus();
