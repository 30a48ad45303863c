// The page: runs the program in a fresh instance for each run, with arbminim.txt
// taken from the text area or from a loaded file, shows its exit status, draws
// the graph when the program asks for the start node, and once the result is
// printed shows the build step by step (web/steps.js) with its exports.
'use strict';

const body = document.body;
const textArea = document.getElementById('arbminim-txt');
const noFile = document.getElementById('no-file');
const picture = document.getElementById('picture');
const status = document.getElementById('status');
const stepBar = document.getElementById('steps');
const stepText = document.getElementById('step-text');
const primTable = document.getElementById('prim-table');
const trace = document.getElementById('trace');
const playButton = document.getElementById('step-play');
const speed = document.getElementById('step-speed');
const term = new Terminal({ cols: 80, rows: 20, fontSize: 14 });
window.term = term;
term.open(document.getElementById('terminal'));

// A loaded file's bytes, as they are, until the text area is edited.
let loadedBytes = null;
textArea.addEventListener('input', () => {
  loadedBytes = null;
  textArea.placeholder = '';
});

// A graph bigger than this is kept out of the text area, which then only says what it holds:
// Chromium takes 20 s to lay out a text area of 10 MB (0.1 s for 64 KB), where the program reads it in 0.2 s.
const SHOWN_BYTES = 65536;
function keepOutOfTextArea(bytes, what) {
  loadedBytes = bytes;
  textArea.value = '';
  textArea.placeholder = `${what}: ${bytes.length} bytes, too big to show here. Edit it elsewhere and load it again.`;
}
textArea.addEventListener('paste', (event) => {
  const text = event.clipboardData.getData('text');
  if (text.length > SHOWN_BYTES) {
    event.preventDefault();
    keepOutOfTextArea(new TextEncoder().encode(text), 'the pasted text');
  }
});

// The places of the nodes of each graph drawn since the page was loaded, by the
// file's bytes, so that a dragged node stays where it was put.
const placesByFile = new Map();

let currentRun = null;

// The graph the program accepted, from its tables, arranged for the picture.
function graphOf(program, bytes) {
  const noLink = program._arbminim_no_link();
  const nodeCount = program._arbminim_node_count();
  const cost = (x, y) => {
    const c = program._arbminim_link_cost(x, y);
    return c === noLink ? null : c;
  };
  const graph = { nodeCount, cost, links: [] };
  for (let x = 1; x <= nodeCount; x++) {
    for (let y = x + 1; y <= nodeCount; y++) {
      if (cost(x, y) !== null) {
        graph.links.push({ x, y, key: `${x}-${y}`, cost: cost(x, y) });
      }
    }
  }
  // The same bytes make the same graph; nothing else may take its places.
  const key = bytes && new TextDecoder('latin1').decode(bytes);
  if (key !== null && placesByFile.has(key)) {
    Object.assign(graph, placesByFile.get(key));
  } else {
    arrangeGraph(graph);
    if (key !== null) {
      placesByFile.set(key, { place: graph.place, size: graph.size });
    }
  }
  return graph;
}

// Draws the run's graph at its current step, or with no tree.
function redraw(run) {
  if (!run.graph) {
    return;
  }
  const steps = run.steps;
  const view = steps.length > 0 ? stepView(steps, run.step) : null;
  drawPicture(picture, run.graph, view, {
    pick: run.reading ? (node) => pickStartNode(run, node) : null,
    moved: () => redraw(run),
  });
}

// A node given at the prompt: its number and Enter, typed into the terminal.
function pickStartNode(run, node) {
  if (currentRun === run && run.reading) {
    term.focus();
    term.input(`${node}\r`);
  }
}

function showStep(run, index) {
  const steps = run.steps;
  run.step = Math.max(0, Math.min(index, steps.length - 1));
  const step = steps[run.step];
  body.dataset.step = run.step;
  body.dataset.steps = steps.length;
  body.dataset.stepKind = step.kind;
  if (step.kind === 'select') {
    body.dataset.selected = step.selected;
  } else {
    delete body.dataset.selected;
  }
  document.getElementById('step-count').textContent = WORDS.stepOf(run.step, steps.length);
  stepText.textContent = run.matches ? stepSentence(steps, run.step, run.graph) : WORDS.mismatch;
  showTable(primTable, steps, run.step);
  showTrace(trace, step);
  redraw(run);
}

function clearSteps() {
  stopPlay();
  for (const key of ['step', 'steps', 'stepKind', 'selected', 'stepCheck']) {
    delete body.dataset[key];
  }
  stepBar.hidden = true;
  stepText.textContent = '';
  primTable.textContent = '';
  trace.textContent = '';
}

// The program has printed its result: its build, replayed step by step, ending at the last step.
function showBuild(run, program) {
  run.reading = false;
  run.steps = replaySteps(program, run.graph);
  if (run.steps.length > 0) {
    run.matches = stepsMatchPrinted(run.steps, new TextDecoder().decode(Uint8Array.from(run.printed)));
    body.dataset.stepCheck = run.matches ? 'agrees' : 'differs';
    stepBar.hidden = false;
    showStep(run, run.steps.length - 1);
  } else {
    redraw(run);
  }
}

let playTimer = null;

function stopPlay() {
  clearInterval(playTimer);
  playTimer = null;
  playButton.textContent = WORDS.play;
}

function play() {
  const run = currentRun;
  if (run.step === run.steps.length - 1) {
    showStep(run, 0);
  }
  playButton.textContent = WORDS.pause;
  playTimer = setInterval(() => {
    showStep(run, run.step + 1);
    if (run.step === run.steps.length - 1) {
      stopPlay();
    }
  }, 2400 / Number(speed.value));
}

const stepMoves = {
  'step-first': () => 0,
  'step-back': (step) => step - 1,
  'step-forward': (step) => step + 1,
  'step-last': () => Infinity,
};
const stepKeys = { ArrowLeft: 'step-back', ArrowRight: 'step-forward', Home: 'step-first', End: 'step-last' };
const stepTitles = {
  'step-first': WORDS.first,
  'step-back': WORDS.back,
  'step-forward': WORDS.forward,
  'step-last': WORDS.last,
};
for (const [id, title] of Object.entries(stepTitles)) {
  const button = document.getElementById(id);
  button.title = title;
  button.setAttribute('aria-label', title);
  button.addEventListener('click', () => {
    stopPlay();
    showStep(currentRun, stepMoves[id](currentRun.step));
  });
}
document.getElementById('speed-label').textContent = WORDS.speed;
for (const [id, label] of Object.entries(WORDS.exports)) {
  document.getElementById(id).textContent = label;
}
playButton.textContent = WORDS.play;
playButton.addEventListener('click', () => (playTimer ? stopPlay() : play()));
speed.addEventListener('input', () => {
  if (playTimer) {
    stopPlay();
    play();
  }
});
// The keys move a step only while a button of the step bar has the focus; the slider keeps its arrows.
stepBar.addEventListener('keydown', (event) => {
  const move = stepKeys[event.key];
  if (move && event.target.tagName === 'BUTTON' && currentRun.steps.length > 0) {
    event.preventDefault();
    stopPlay();
    showStep(currentRun, stepMoves[move](currentRun.step));
  }
});

function download(name, address) {
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.click();
}

function textAddress(type, text) {
  return `data:${type};charset=utf-8,${encodeURIComponent(text)}`;
}

function stepFileName(extension) {
  const run = currentRun;
  return run.steps.length > 0 ? `arbminim-step-${run.step}.${extension}` : `arbminim-graph.${extension}`;
}

document.getElementById('export-svg').addEventListener('click', () => {
  const svg = pictureSvg(picture);
  if (svg) {
    download(stepFileName('svg'), textAddress('image/svg+xml', svg));
  }
});
document.getElementById('export-png').addEventListener('click', () => {
  if (picture.querySelector('svg')) {
    picturePng(picture, (address) => download(stepFileName('png'), address));
  }
});
document.getElementById('export-steps').addEventListener('click', () => {
  if (currentRun.steps.length > 0) {
    download('arbminim-steps.md', textAddress('text/markdown', stepsMarkdown(currentRun.steps)));
  }
});
document.getElementById('export-graph').addEventListener('click', () => {
  const bytes = currentRun.bytes;
  if (bytes) {
    const binary = Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');
    download('arbminim.txt', `data:application/octet-stream;base64,${btoa(binary)}`);
  }
});

function startRun() {
  // Before anything that lays the page out, the focus included.
  if (!loadedBytes && textArea.value.length > SHOWN_BYTES) {
    keepOutOfTextArea(new TextEncoder().encode(textArea.value), 'the text');
  }
  if (currentRun) {
    currentRun.line.detach();
  }
  const run = { steps: [], step: 0, printed: [], graph: null, reading: false };
  currentRun = run;
  const end = (exitStatus) => {
    if (currentRun !== run) {
      return;
    }
    run.line.detach();
    run.reading = false;
    body.dataset.exitStatus = exitStatus;
    body.dataset.state = 'ended';
    status.textContent = `ended, exit status ${exitStatus}`;
    if (run.steps.length === 0) {
      redraw(run);
    }
  };
  term.reset();
  picture.textContent = '';
  clearSteps();
  delete body.dataset.exitStatus;
  body.dataset.state = 'running';
  status.textContent = 'running';
  run.line = new LineDiscipline(term, () => end(130));
  term.focus();
  run.bytes = noFile.checked ? null : loadedBytes || new TextEncoder().encode(textArea.value);
  const output = (byte) => {
    run.printed.push(byte);
    run.line.output(byte);
  };
  const program = {
    stdout: output,
    stderr: (byte) => run.line.output(byte),
    terminal: {
      // The only reads are of the start node: the graph is drawn with no tree while they wait.
      read: (capacity, deliver) => {
        run.graph ||= graphOf(program, run.bytes);
        run.reading = true;
        redraw(run);
        run.line.read(capacity, (bytes) => {
          run.reading = false;
          deliver(bytes);
        });
      },
      awaitKey: (done) => {
        run.graph ||= graphOf(program, run.bytes);
        showBuild(run, program);
        run.line.awaitKey(done);
      },
    },
  };
  createArbminim(program).then(() => {
    // A run replaced while its program was still loading never starts.
    if (currentRun === run) {
      if (run.bytes) {
        program.FS.writeFile('arbminim.txt', run.bytes);
      }
      program.ccall('main', 'number', [], [], { async: true }).then(end);
    }
  });
}

function loadFile(file) {
  file.arrayBuffer().then((buffer) => {
    if (buffer.byteLength > SHOWN_BYTES) {
      keepOutOfTextArea(new Uint8Array(buffer), file.name);
    } else {
      loadedBytes = new Uint8Array(buffer);
      textArea.value = new TextDecoder().decode(loadedBytes);
    }
    noFile.checked = false;
    startRun();
  });
}

document.getElementById('run').addEventListener('click', startRun);
document.getElementById('file').addEventListener('change', (event) => {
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

// The examples' menu: choosing one puts its graph in the text area and runs it.
const exampleMenu = document.getElementById('example');
for (const name of Object.keys(EXAMPLES)) {
  exampleMenu.add(new Option(name, name));
}
exampleMenu.addEventListener('change', () => {
  if (exampleMenu.value !== '') {
    textArea.value = EXAMPLES[exampleMenu.value];
    loadedBytes = null;
    noFile.checked = false;
    // Back to the menu's title, so that the same example can be chosen again after an edit.
    exampleMenu.value = '';
    startRun();
  }
});
startRun();
