// The page: runs the program in a fresh instance for each run, with arbminim.txt
// taken from the text area or from a loaded file, shows its exit status, and
// draws the picture when the program says the result is printed.
/* global Terminal, createArbminim, LineDiscipline, drawPicture, EXAMPLES */
'use strict';

const body = document.body;
const textArea = document.getElementById('arbminim-txt');
const noFile = document.getElementById('no-file');
const picture = document.getElementById('picture');
const status = document.getElementById('status');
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

let currentRun = null;

function tablesOf(program) {
  return {
    nodeCount: program._arbminim_node_count(),
    linkCost: (x, y) => program._arbminim_link_cost(x, y),
    treeStart: program._arbminim_tree_start(),
    treeParent: (node) => program._arbminim_tree_parent(node),
    treeReaches: (node) => program._arbminim_tree_reaches(node) !== 0,
  };
}

function startRun() {
  // Before anything that lays the page out, the focus included.
  if (!loadedBytes && textArea.value.length > SHOWN_BYTES) {
    keepOutOfTextArea(new TextEncoder().encode(textArea.value), 'the text');
  }
  if (currentRun) {
    currentRun.line.detach();
  }
  const run = {};
  currentRun = run;
  const end = (exitStatus) => {
    if (currentRun !== run) {
      return;
    }
    run.line.detach();
    body.dataset.exitStatus = exitStatus;
    body.dataset.state = 'ended';
    status.textContent = `ended, exit status ${exitStatus}`;
  };
  term.reset();
  picture.textContent = '';
  delete body.dataset.exitStatus;
  body.dataset.state = 'running';
  status.textContent = 'running';
  run.line = new LineDiscipline(term, () => end(130));
  term.focus();
  const graph = noFile.checked ? null : loadedBytes || new TextEncoder().encode(textArea.value);
  const program = {
    stdout: (byte) => run.line.output(byte),
    stderr: (byte) => run.line.output(byte),
    terminal: {
      read: (capacity, deliver) => run.line.read(capacity, deliver),
      awaitKey: (done) => {
        drawPicture(picture, tablesOf(program));
        run.line.awaitKey(done);
      },
    },
  };
  createArbminim(program).then(() => {
    // A run replaced while its program was still loading never starts.
    if (currentRun === run) {
      if (graph) {
        program.FS.writeFile('arbminim.txt', graph);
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
