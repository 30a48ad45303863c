// The page: runs the program in a fresh instance for each run, with arbminim.txt
// taken from the text area or from a loaded file, says in its status what the
// program waits for, draws the graph when the program asks for the start node, with
// a table of its links beside it, and once the result is printed shows the build
// step by step (web/steps.js) with its exports. Its own words come in English and
// Romanian; the program's dialogue is the same in both.
'use strict';

const body = document.body;
const textArea = document.getElementById('arbminim-txt');
const noFile = document.getElementById('no-file');
const picture = document.getElementById('picture');
const graphText = document.getElementById('graph-text');
const status = document.getElementById('status');
const stepBar = document.getElementById('steps');
const stepText = document.getElementById('step-text');
const primTable = document.getElementById('prim-table');
const trace = document.getElementById('trace');
const playButton = document.getElementById('step-play');
const speed = document.getElementById('step-speed');
const languageChoice = document.getElementById('language');

// The page's words in each language; the English of the page's fixed texts is its HTML's.
const PAGE_WORDS = {
  en: {
    starting: 'starting',
    running: 'running',
    prompt: (n) => (n > 0 ? `type a start node, 1 to ${n}, then Enter`
      : 'type a start node, then Enter: the graph is empty, so any answer will do'),
    key: 'press any key to end',
    ended: (exitStatus) => `ended, exit status ${exitStatus}`,
    terminal: "The program's terminal",
    linksCaption: 'Links and their costs',
    linkHeadings: ['Link', 'Cost', 'In the tree'],
    inPass: (pass) => `pass ${pass}`,
    summary: (n, links) => `The graph: ${n} nodes, ${links} links`,
    tree: (links, total) => `; the tree: ${links.join(', ')}, total ${total}`,
    noTree: '; no tree',
    node: (i) => `node ${i}`,
    pastedText: 'the pasted text',
    typedText: 'the text',
    tooBig: (what, bytes) => `${what}: ${bytes} bytes, too big to show here. Edit it elsewhere and load it again.`,
  },
  ro: {
    starting: 'pornește',
    running: 'rulează',
    prompt: (n) => (n > 0 ? `scrieți un nod de început, de la 1 la ${n}, apoi Enter`
      : 'scrieți un nod de început, apoi Enter: graful este gol, orice răspuns merge'),
    key: 'apăsați orice tastă pentru a încheia',
    ended: (exitStatus) => `s-a încheiat, codul de ieșire ${exitStatus}`,
    terminal: 'Terminalul programului',
    linksCaption: 'Muchiile și costurile lor',
    linkHeadings: ['Muchia', 'Costul', 'În arbore'],
    inPass: (pass) => `pasul ${pass}`,
    summary: (n, links) => `Graful: ${n} noduri, ${links} muchii`,
    tree: (links, total) => `; arborele: ${links.join(', ')}, total ${total}`,
    noTree: '; niciun arbore',
    node: (i) => `nodul ${i}`,
    pastedText: 'textul lipit',
    typedText: 'textul',
    tooBig: (what, bytes) => `${what}: ${bytes} octeți, prea mare pentru a fi arătat aici. ` +
      'Modificați-l în altă parte și încărcați-l din nou.',
    fixed: {
      intro: 'Arborele parțial de cost minimal al lui Prim, pentru un graf de cel mult 19 noduri: chiar programul, rulat în această pagină.',
      title: 'arbminim: arborele parțial de cost minimal',
      language: 'Limba',
      run: 'Rulează',
      glossary: 'Cuvintele programului',
      terms: `<dt lang="ro">nodul de inceput</dt><dd>scrieți numărul lui, apoi Enter</dd>
<dt lang="ro">costul este</dt><dd>costul total al arborelui</dd>
<dt lang="ro">arborele de cost minimal</dt><dd>părintele fiecărui nod, pe rând, 0 pentru nodul de început;
<span lang="ro">0 3 1 2</span> spune că nodul 2 atârnă de 3, 3 de 1, 4 de 2</dd>`,
      messages: `<dt lang="ro" data-message="ok">ok</dt><dd data-message="ok">arbminim.txt a fost citit</dd>
<dt lang="ro" data-message="error!!">error!!</dt><dd data-message="error!!">nu există arbminim.txt: graful este gol</dd>
<dt lang="ro" data-message="graf respins">graf respins</dt><dd data-message="graf respins">ce este greșit, și pe ce
linie (înregistrările și liniile se numără separat)</dd>
<dt lang="ro" data-message="nod de inceput invalid">nod de inceput invalid</dt><dd data-message="nod de inceput invalid">nu
este un nod al grafului: urmează cele valide</dd>
<dt lang="ro" data-message="nu s-a primit">nu s-a primit niciun nod de inceput valid</dt><dd data-message="nu s-a primit">
intrarea s-a încheiat fără un nod de început valid</dd>
<dt lang="ro" data-message="graful nu este conex">graful nu este conex; noduri neatinse</dt><dd
data-message="graful nu este conex">nodurile acestea nu au fost atinse</dd>`,
      file: 'Încărcați arbminim.txt dintr-un fișier (sau lăsați unul pe pagină)',
      example: 'sau rulați un exemplu:',
      'example-choose': 'alegeți unul',
      'no-file': 'rulează fără arbminim.txt',
      legend: `Îngroșat: arborele, cu costurile și pasul (#) în care a intrat fiecare muchie. Întrerupt: cea mai
ieftină muchie a fiecărui nod din afară spre arbore. Subțire: celelalte muchii (fiecare cost este și în tabelul
muchiilor). <span class="mark start"></span> nodul de început, <span class="mark outside"></span> în afara arborelui,
<span class="mark unreached"></span> neatins. La prompt, un clic pe un nod îl dă ca nod de început; un nod poate fi
mutat cu mouse-ul.`,
    },
  },
};
let words = PAGE_WORDS.en;
const fixedTexts = document.querySelectorAll('[data-word]');
PAGE_WORDS.en.fixed = Object.fromEntries([...fixedTexts].map((element) => [element.dataset.word, element.innerHTML]));

const term = new Terminal({ fontSize: 14, screenReaderMode: true });
window.term = term;
const fit = new FitAddon.FitAddon();
term.loadAddon(fit);
term.open(document.getElementById('terminal'));
// Tab and Shift+Tab move the focus out of the terminal, as on the rest of the page, even
// while the program waits for any key; a tab in pasted text still reaches the line.
term.attachCustomKeyEventHandler((event) => event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey);
fit.fit();
new ResizeObserver(() => fit.fit()).observe(document.getElementById('terminal'));

// A loaded file's bytes, as they are, until the text area is edited.
let loadedBytes = null;
textArea.addEventListener('input', () => {
  loadedBytes = null;
  textArea.placeholder = '';
});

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
    pick: run.asking ? (node) => pickStartNode(run, node) : null,
    moved: () => redraw(run),
    name: (node) => words.node(node),
  });
  describeGraph(run, steps.length > 0 ? steps[run.step].joins : null);
}

// The drawing's text alternative, from the program's tables: its name sums up the
// graph and the tree so far, and the table beside it gives every link with its cost.
function describeGraph(run, joins) {
  const graph = run.graph;
  const inTree = new Map((joins || []).map((join) => [[join.node, join.via].sort((a, b) => a - b).join('-'), join.pass]));
  const treeLinks = (joins || []).map((join) => `${join.via}-${join.node}`);
  const total = joins?.length ? joins[joins.length - 1].total : 0;
  const svg = picture.querySelector('svg');
  if (svg) {
    svg.setAttribute('aria-label', words.summary(graph.nodeCount, graph.links.length) +
      (joins?.length ? words.tree(treeLinks, total) : words.noTree));
  }
  // The table is made once for each graph and language; a step changes only the cells of its passes.
  if (run.linkRows?.words !== words) {
    graphText.textContent = '';
    run.linkRows = { words, rows: new Map() };
    if (graph.links.length === 0) {
      return;
    }
    const rows = startTable(graphText, words.linksCaption, words.linkHeadings);
    for (const link of graph.links) {
      const row = rows.insertRow();
      row.dataset.link = link.key;
      for (const text of [`${link.x}-${link.y}`, link.cost, '']) {
        row.insertCell().textContent = text;
      }
      run.linkRows.rows.set(link.key, row);
    }
  }
  for (const [key, row] of run.linkRows.rows) {
    const pass = inTree.get(key);
    const shown = pass === undefined ? '' : words.inPass(pass);
    if (row.cells[2].textContent !== shown) {
      row.cells[2].textContent = shown;
      if (pass === undefined) {
        delete row.dataset.tree;
      } else {
        row.dataset.tree = pass;
      }
    }
  }
}

// The status says what the program waits for, from its own calls: waitsFor is
// 'start-node', 'key' or absent.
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

// Shows the key to each of the program's messages it has printed so far.
// Only the output since the last look is searched, from far enough back to find a
// message that it cuts: a pasted stream of wrong answers prints thousands of messages.
const MESSAGES = ['ok', 'error!!', 'graf respins', 'nod de inceput invalid', 'nu s-a primit', 'graful nu este conex'];
const LONGEST_MESSAGE = Math.max(...MESSAGES.map((message) => message.length));
function showMessages(run) {
  const from = Math.max(0, run.searched - LONGEST_MESSAGE);
  const printed = new TextDecoder().decode(Uint8Array.from(run.printed.slice(from)));
  run.searched = run.printed.length;
  run.messages = MESSAGES.filter((message) => run.messages.includes(message) || printed.includes(message));
  body.dataset.messages = run.messages.join(',');
  for (const element of document.querySelectorAll('[data-message]')) {
    element.classList.toggle('shown', run.messages.includes(element.dataset.message));
  }
}

function setLanguage(language) {
  words = PAGE_WORDS[language];
  useStepWords(language);
  document.documentElement.lang = language;
  languageChoice.value = language;
  for (const element of fixedTexts) {
    element.innerHTML = words.fixed[element.dataset.word];
  }
  document.getElementById('terminal-box').setAttribute('aria-label', words.terminal);
  labelStepBar();
  const run = currentRun;
  if (run) {
    setStatus(run, ...run.status);
    showMessages(run);
    if (run.steps.length > 0) {
      showStep(run, run.step);
    } else {
      redraw(run);
    }
  }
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
  run.asking = false;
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
const stepTitles = { 'step-first': 'first', 'step-back': 'back', 'step-forward': 'forward', 'step-last': 'last' };
for (const id of Object.keys(stepTitles)) {
  document.getElementById(id).addEventListener('click', () => {
    stopPlay();
    showStep(currentRun, stepMoves[id](currentRun.step));
  });
}

function labelStepBar() {
  for (const [id, word] of Object.entries(stepTitles)) {
    const button = document.getElementById(id);
    button.title = WORDS[word];
    button.setAttribute('aria-label', WORDS[word]);
  }
  stepBar.setAttribute('aria-label', WORDS.steps);
  document.getElementById('speed-label').textContent = WORDS.speed;
  for (const [id, label] of Object.entries(WORDS.exports)) {
    document.getElementById(id).textContent = label;
  }
  playButton.textContent = playTimer ? WORDS.pause : WORDS.play;
}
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
    keepOutOfTextArea(new TextEncoder().encode(textArea.value), words.typedText);
  }
  if (currentRun) {
    currentRun.line.detach();
  }
  const run = { steps: [], step: 0, printed: [], searched: 0, messages: [], graph: null, reading: false,
    asking: false };
  currentRun = run;
  const end = (exitStatus) => {
    if (currentRun !== run) {
      return;
    }
    run.line.detach();
    run.reading = false;
    run.asking = false;
    body.dataset.exitStatus = exitStatus;
    body.dataset.state = 'ended';
    setStatus(run, () => words.ended(exitStatus));
    showMessages(run);
    if (run.steps.length === 0) {
      redraw(run);
    }
  };
  term.reset();
  picture.textContent = '';
  clearSteps();
  graphText.textContent = '';
  delete body.dataset.exitStatus;
  body.dataset.state = 'running';
  setStatus(run, 'starting');
  showMessages(run);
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
        showMessages(run);
        setStatus(run, () => words.prompt(run.graph.nodeCount), 'start-node');
        // Drawn once, when the start node is first asked for: a click on a node
        // gives it while a read waits, however many times the prompt comes again.
        if (!run.asking) {
          run.asking = true;
          redraw(run);
        }
        run.line.read(capacity, (bytes) => {
          run.reading = false;
          setStatus(run, 'running');
          deliver(bytes);
        });
      },
      awaitKey: (done) => {
        run.graph ||= graphOf(program, run.bytes);
        showBuild(run, program);
        showMessages(run);
        setStatus(run, 'key', 'key');
        run.line.awaitKey(() => {
          setStatus(run, 'running');
          done();
        });
      },
    },
  };
  createArbminim(program).then(() => {
    // A run replaced while its program was still loading never starts.
    if (currentRun === run) {
      setStatus(run, 'running');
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
    languageChoice.addEventListener('change', () => setLanguage(languageChoice.value));
setLanguage(navigator.language.toLowerCase().startsWith('ro') ? 'ro' : 'en');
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

languageChoice.addEventListener('change', () => setLanguage(languageChoice.value));
setLanguage(navigator.language.toLowerCase().startsWith('ro') ? 'ro' : 'en');
startRun();
