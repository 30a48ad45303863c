// The page's words in English: each key as in ro.js. The program's own lines are
// Romanian in both languages (messages.js). A sentence names a node through nodeName
// (naming.js), never by its number.
import { naming, nodeName } from './naming.js';

const capital = (text) => text[0].toUpperCase() + text.slice(1);

const nodesEn = (nodes) =>
  nodes.length === 1 ? `node ${nodes[0]}` : `nodes ${nodes.slice(0, -1).join(', ')} and ${nodes.at(-1)}`;

const ordinalEn = (n) => (n % 100 >= 11 && n % 100 <= 13 ? 'th' : (['th', 'st', 'nd', 'rd'][n % 10] ?? 'th'));

const fieldEn = (record, field) =>
  (record === 0 ? ['node count', 'edge count'] : ['first node', 'second node', 'cost'])[field];

const placeEn = (record, field) =>
  record === 0 ? `the ${fieldEn(0, field)}` : `record ${record}'s ${fieldEn(record, field)}`;

const cutReasonEn = (cutBy) =>
  cutBy === '.'
    ? 'a decimal point ends a number'
    : /[+-]/.test(cutBy)
      ? 'a sign starts a new number'
      : `after a leading 0 a number is octal, and ${cutBy} is no octal digit`;

// nodes: their names, as nodeName gives them, or a file's numbers.
// A cell of Prim's table filled in by the student, and what its column takes.
const cellEn = {
  'in-tree': (node) => `node ${nodeName(node)}’s In tree box`,
  nearest: (node) => `node ${nodeName(node)}’s nearest tree node`,
  cost: (node) => `node ${nodeName(node)}’s cost`,
  parent: (node) => `node ${nodeName(node)}’s parent`,
};

const takenEn = (column, n) =>
  ({
    nearest: `a node, ${nodeName(1)} to ${nodeName(n)}, is taken, or - where there is none`,
    cost: 'a whole number is taken, or - or ∞ where there is none',
    parent: `a node, ${nodeName(1)} to ${nodeName(n)}, is taken, or 0 or - outside the tree`,
  })[column];

const en = {
  lang: 'en',
  // The page's fixed texts, each named by the elements that show it (data-word for the
  // text, data-word-label for aria-label, data-word-title for the title).
  texts: {
    title: 'arbminim: minimum spanning tree',
    intro: "Prim's minimum-cost spanning tree of a graph of up to 19 nodes, the very program, run in this page.",
    language: 'Language',
    nodeNames: 'Nodes',
    namedByNumbers: '1, 2, 3…',
    namedByLetters: 'A, B, C…',
    terminal: "The program's terminal",
    run: 'Run',
    asks: 'Questions',
    hideAnswer: 'Hide the answer',
    predict: 'Predict each join',
    showAnswer: 'Show the answer',
    newExercise: 'New exercise',
    question: 'Which node joins the tree next? Type its number and Enter, or click it in the drawing, or',
    guessNone: 'No node can join',
    fillTable: 'Fill in the table',
    fillChanged: 'only the cells the step changes',
    fillTest: 'test: judged at the end',
    tableQuestion: 'Fill in the table as it will be after this join (- where there is none); Enter goes on.',
    checkTable: 'Check the table',
    submitWork: 'Submit my work',
    checkLabel:
      'Check my work: the nodes in the order they join (the start node first or left out), or each node’s parent',
    check: 'Check',
    share: 'Link to this graph',
    shareLink: 'Link',
    savedWork: 'Saved work and marks',
    studentName: 'Your name, for the saved work (it stays in this page)',
    saveWork: 'Save my work',
    markFiles: "Mark students' work: choose their saved files (or drop them on the marks)",
    marksCsv: 'The marks as CSV',
    file: 'Load arbminim.txt from a file (or drop one on the page)',
    example: 'or run an example:',
    exampleChoose: 'choose one',
    noFile: 'run with no arbminim.txt',
    glossary: "The program's words",
    termStart: 'the start node: type its number, then Enter',
    termCost: 'the cost is: the total cost of the tree',
    termTree: "the minimum-cost spanning tree: each node's parent in turn, 0 for the start node",
    termExample: 'says node 2 hangs from 3, 3 from 1, 4 from 2',
    readLog: 'How the program read arbminim.txt',
    warnings: 'What the program read otherwise than it may seem',
    steps: 'Steps',
    first: 'First step',
    back: 'Step back',
    forward: 'Step forward',
    last: 'Last step',
    speed: 'Speed',
    play: 'Play',
    legend:
      'Bold: the tree, with its costs and the pass (#) in which each link joined. Dashed: each outside ' +
      "node's cheapest link into the tree. Thin: the other links (each cost is also in the table of links).",
    legendStart: 'start node,',
    legendOutside: 'outside the tree,',
    legendUnreached: 'not reached,',
    legendPicked: 'the node picked at this step and its link (red),',
    legendChanged:
      'the nodes whose entries a join changed (magenta). At the prompt, a click on a node gives it as the start ' +
      'node; a node can be dragged.',
    exportSvg: 'Picture as SVG',
    exportPng: 'Picture as PNG',
    exportSteps: 'Steps as Markdown',
    exportGraph: 'The graph as arbminim.txt',
    present: 'Present',
    presentTitle:
      'For a projector: Page Down, Space and → step on, Page Up and ← back; B or . blanks the screen; Esc leaves',
    printPasses: 'Print the passes',
    printWorksheet: 'Print a worksheet',
    sourceBeside: 'Code beside the table',
    codeHeading: "The program's code, from src/tree.cpp",
  },
  // What each of the program's messages (messages.js) says.
  messages: {
    ok: 'arbminim.txt was read',
    'error!!': 'there is no arbminim.txt: the graph is empty',
    'graf respins': 'graph rejected: what is wrong, and on which line (records and lines are counted apart)',
    'nod de inceput invalid': 'not a node of the graph: the valid ones follow',
    'nu s-a primit': 'no valid start node came before the end of input',
    'graful nu este conex': 'the graph is not connected; these nodes were not reached',
  },
  starting: 'starting',
  running: 'running',
  prompt: (n) =>
    n > 0
      ? `type a start node, 1 to ${n}, then Enter`
      : 'type a start node, then Enter: the graph is empty, so any answer will do',
  key: 'press any key to end',
  ended: (exitStatus) => `ended, exit status ${exitStatus}`,
  linksCaption: 'Links and their costs',
  linkHeadings: ['Link', 'Cost', 'In the tree'],
  inPass: (pass) => `pass ${pass}`,
  summary: (n, links) => `The graph: ${n} nodes, ${links} links`,
  tree: (links, total) => `; the tree: ${links.join(', ')}, total ${total}`,
  noTree: '; no tree',
  node: (i) => `node ${nodeName(i)}`,
  pastedText: 'the pasted text',
  typedText: 'the text',
  tooBig: (what, bytes) => `${what}: ${bytes} bytes, too big to show here. Edit it elsewhere and load it again.`,
  stale:
    'The box no longer holds the graph of the run: the drawing is a preview of the box, and the steps wait for Run.',
  tableCaption: "Prim's table at this step",
  pause: 'Pause',
  stepOf: (step, count) => `Step ${step} of ${count - 1}`,
  headings: ['Node', 'In tree', 'Nearest tree node', 'Cost', 'Parent'],
  traceHeadings: ['Pass', 'Node', 'Through', 'Cost', 'Total'],
  yes: 'yes',
  no: 'no',
  noLink: 'no link yet',
  noLinkWhy: 'No link to the tree yet: the program keeps the start node here until one comes.',
  none: '-',
  seed: (start) =>
    `Start: node ${nodeName(start)} alone is the tree; every other node points at node ${nodeName(start)}, ` +
    'with the cost of its link to it, where there is one.',
  picked: (pass, node, cost, via) =>
    `Pass ${pass}: node ${nodeName(node)} is the cheapest outside the tree, cost ${cost} through node ${nodeName(via)}.`,
  tie: (nodes, cost) =>
    `${capital(nodesEn(nodes.map(nodeName)))} ${nodes.length === 2 ? 'both' : 'all'} cost ${cost}: ` +
    `${en.naming.lower[naming]} is taken.`,
  noneLeft: (pass, outside) =>
    `Pass ${pass}: no link leads out of the tree, so the build ends; ${nodesEn(outside.map(nodeName))} ` +
    `${outside.length === 1 ? 'stays' : 'stay'} unreached.`,
  joined: (node, via, total) =>
    `Node ${nodeName(node)} joins the tree through node ${nodeName(via)}; the total is now ${total}.`,
  repointed: (node, via, cost, before, beforeVia) =>
    before === null
      ? `Node ${nodeName(node)} now links through node ${nodeName(via)} at cost ${cost}; it had no link into the tree.`
      : `Node ${nodeName(node)} now links through node ${nodeName(via)} at cost ${cost} instead of ${before} through node ${nodeName(beforeVia)}.`,
  kept: (node, keeps, via, cost) =>
    `Node ${nodeName(node)} keeps node ${nodeName(keeps)}: through node ${nodeName(via)} it costs the same, ${cost}, and the earlier tree node stays.`,
  unchanged: (node) => `No outside node is cheaper through node ${nodeName(node)}.`,
  traceLine: (pass, node, via, cost, total) =>
    `Pass ${pass}: node ${nodeName(node)} through node ${nodeName(via)}, cost ${cost}, total ${total}`,
  mismatch: 'The steps do not end with the tree the program printed.',
  markdownTitle: (start) => `# Prim's passes from node ${nodeName(start)}`,
  markdownStart: '## Start',
  markdownPass: (pass) => `## After pass ${pass}`,
  // For the class: the projector, the handouts and the program's code beside the step.
  codeRan: (names, repointed) =>
    `At this step the program ran ${names.join(' and then ')}` +
    (repointed ? `, which re-pointed ${repointed.length > 0 ? nodesEn(repointed.map(nodeName)) : 'no node'}.` : '.'),
  sheetTitle: (start) => `Prim's table from node ${nodeName(start)}`,
  sheetTask:
    "After each pass, write the node that joins the tree and the tree node it joins through, then each node's " +
    'nearest tree node and the cost of its link to it: - for a node in the tree, ∞ for one with no link yet.',
  sheetCaption: "Each node's nearest tree node and its cost, after each pass",
  sheetHeadings: ['Pass', 'Joins', 'through', 'nearest', 'cost'],
  sheetStart: 'start',
  sheetKey: (start) => `Answer key: Prim's table from node ${nodeName(start)}`,
  // Asking at a step: the question held until it is answered, and the table filled in.
  asking: {
    held: 'Answer the question first',
    cell: (node, heading) => `Node ${nodeName(node)}, ${heading.toLowerCase()}`,
    right: 'right',
    putRight: (typed) => `put right, you typed ${typed || 'nothing'}`,
    tableScore: (right, asked) => `Cells: ${right} right of ${asked}`,
    over: (score) => `${score}. The answer was shown: nothing more is asked or scored.`,
    taken: (pass) => `Pass ${pass} is taken; it is judged when you submit your work.`,
    allRight: 'Every cell is right.',
    firstWrong: (pass, said) => `Pass ${pass} is the first with a wrong cell. ${said}`,
    notNode: (n) => `Type a node, ${nodeName(1)} to ${nodeName(n)}, or 0 if no node can join.`,
  },
  // The page's questions: the hidden answer, predicting each join, checking one's work, links and exercises.
  asks: {
    cover: 'The answer is hidden until the last step.',
    score: (right, asked) => `Right: ${right} of ${asked}`,
    joins: (node, cost, via) => `node ${nodeName(node)} joins, at cost ${cost} through node ${nodeName(via)}`,
    noneJoins: 'no node can join: no link leads out of the tree',
    right: (picked) => `Right: ${picked}.`,
    rightNone: 'Right: no link leads out of the tree, so no node can join and the build ends.',
    canJoin: (picked) => `Not so: a link still leads out of the tree, and ${picked}.`,
    tie: (node, cost, pick, picked) =>
      `Node ${nodeName(node)} costs ${cost}, as little as node ${nodeName(pick)}, but the program passes over an equal cost: ` +
      `it takes a later node only when it is strictly cheaper, so ${en.naming.lower[naming]} stays, and ${picked}.`,
    costlier: (node, cost, via, pick, pickCost, picked) =>
      `Node ${nodeName(node)}’s cheapest link into the tree costs ${cost} (through node ${nodeName(via)}), ` +
      `more than node ${nodeName(pick)}’s ${pickCost}, so ${picked}.`,
    noLink: (node, picked) => `Node ${nodeName(node)} has no link into the tree yet, so it cannot join now; ${picked}.`,
    inTree: (node, picked) => `Node ${nodeName(node)} is already in the tree; ${picked}.`,
    sameOrder: 'The same join order as the program’s.',
    sameParents: 'The same tree as the program’s.',
    otherMinimum: (total, node, mine, cost, program) =>
      `Another tree of the same cost, ${total}: also a minimum spanning tree. Equal costs allow it; ` +
      'the program’s tie rule builds a different one. The first node, in the program’s join order, whose ' +
      `parent differs is node ${nodeName(node)}: your link is ${nodeName(node)}-${nodeName(mine)}, cost ${cost}; ${program}.`,
    missing: (pass) => `Your order stops before pass ${pass}, but the program goes on joining nodes.`,
    extra: (pass) =>
      `At pass ${pass} no link leads out of the tree, so the program’s build ends there; your order goes on.`,
    orderDiffers: (pass, node, reason, cost, via, cheapest) =>
      `Pass ${pass}: node ${nodeName(node)} is not the program’s pick: ` +
      {
        tie:
          `its link costs ${cost}, as little as the cheapest, but ${en.naming.lowerNode[naming]} costs the same, ` +
          'and the program takes a later node only when it is strictly cheaper.',
        costlier: `its cheapest link into the tree costs ${cost} (through node ${nodeName(via)}), and a link out of the tree costs ${cheapest}.`,
        'no-link': 'it has no link into the tree yet.',
        'in-tree': 'it is already in the tree.',
      }[reason],
    programLink: (node, via, cost) =>
      via === 0
        ? `the program gives node ${nodeName(node)} no parent (${nodeName(0)})`
        : `the program’s is ${nodeName(node)}-${nodeName(via)}, cost ${cost}`,
    noSuchLink: (node, mine, program) =>
      `Node ${nodeName(node)}: the graph has no link ${nodeName(node)}-${nodeName(mine)}; ${program}.`,
    notTree: (node, start, program) =>
      `Your links do not form a tree from node ${nodeName(start)}: from every node reached, the parents must lead to node ${nodeName(start)}. ` +
      `The first node whose parent differs is node ${nodeName(node)}; ${program}.`,
    parentDiffers: (node, mine, cost, program) =>
      `Node ${nodeName(node)}: your link is ${nodeName(node)}-${nodeName(mine)}, cost ${cost}; ${program}.`,
    unreadable: {
      empty: (n) =>
        `Type a join order (the start node first or left out) or a parent list (${n} ${en.naming.items[naming]}).`,
      'not-number': () => 'Only nodes, as numbers or letters, separated by blanks, can be checked.',
      count: (n, count) =>
        `${count} ${en.naming.items[naming]}: a parent list has ${n}, one for each node, ` +
        `and a join order at most ${n}, the start node first.`,
      range: (number, low, n, asParents) =>
        asParents
          ? `${number} is neither 0 nor a node: the nodes are ${nodeName(1)} to ${nodeName(n)}.`
          : `${number} is not a node: the nodes are ${nodeName(1)} to ${nodeName(n)}.`,
    },
    copied: 'The link is in the clipboard too.',
    selectCopy: 'Select the link and copy it.',
    tooBig: (bytes, limit) =>
      `The graph’s text has ${bytes} bytes, more than a link carries (${limit}): share the file instead.`,
    foreign: 'The part of the address after # is not a link of this page, so the page opens as it does without one.',
    damaged: 'The link to a graph is damaged (cut short or changed), so the page opens as it does without one.',
    noSuchStart: (start, n) =>
      `The link’s start node, ${nodeName(start)}, is not a node of this graph (${nodeName(1)} to ${nodeName(n)}): type a start node, or click one.`,
  },
  // Where the nodes are named by letters: the tie rule, what a typed list holds, and the key to the program's numbers.
  naming: {
    lower: { numbers: 'the lower number', letters: 'the earlier letter' },
    lowerNode: { numbers: 'a lower-numbered node', letters: 'a node with an earlier letter' },
    items: { numbers: 'numbers', letters: 'letters' },
    key: (pairs) => `The terminal and arbminim.txt number the nodes: ${pairs.join(', ')}.`,
    treeExample: 'says node 2 (B) hangs from 3 (C), 3 (C) from 1 (A), 4 (D) from 2 (B)',
  },
  // The table filled in by the student: a cell's name, and why a cell is not the program's, by each rule.
  fill: {
    cell: cellEn,
    repointed: (node, via, cost, before, beforeVia) =>
      before === null
        ? `Node ${nodeName(node)} now links through node ${nodeName(via)}, the node that joined, at cost ${cost}: it had no link ` +
          'into the tree, and this is its first.'
        : `Node ${nodeName(node)} is re-pointed to node ${nodeName(via)}, the node that joined: that link costs ${cost}, strictly ` +
          `less than the ${before} of its link to node ${nodeName(beforeVia)}.`,
    kept: (node, keeps, cost, joined, joinedCost) =>
      `Node ${nodeName(node)} keeps node ${nodeName(keeps)}, at cost ${cost}: ` +
      (joinedCost === null
        ? `node ${nodeName(joined)}, the node that joined, has no link to it.`
        : `its link to node ${nodeName(joined)}, the node that joined, costs ${joinedCost}` +
          (joinedCost === cost
            ? ' too, and on an equal cost the earlier tree node stays, as the program takes a new one only when ' +
              'it is strictly cheaper.'
            : ', more, and the program takes a new one only when it is strictly cheaper.')),
    'link-cost': (node, typed, via, cost, start) =>
      `Node ${nodeName(node)}: ${typed} is the length of a path from node ${nodeName(start)} through the tree; the table holds the ` +
      `cost of the node’s one link into the tree, ${nodeName(node)}-${nodeName(via)}, which is ${cost}.`,
    joined: (node, via) =>
      `Node ${nodeName(node)} is now in the tree: In tree is ticked, it has no nearest tree node and no cost (-), and its ` +
      `parent is node ${nodeName(via)}, the node it joined through.`,
    'no-link': (node, start) =>
      `Node ${nodeName(node)} has no link into the tree yet: it has no cost (- or ∞), and its nearest tree node stays the ` +
      `start node, ${nodeName(start)} (or -).`,
    unchanged: (node, column) =>
      `The step does not touch ${cellEn[column](node)}: ` +
      (column === 'in-tree'
        ? `node ${nodeName(node)} is still outside the tree.`
        : 'outside the tree it has no parent yet (0 or -).'),
    unreadable: (node, column, text, n) =>
      `${capital(cellEn[column](node))}: ${text === '' ? 'nothing is typed' : `“${text}” cannot be read`}; ` +
      `${takenEn(column, n)}.`,
  },
  // How the program read arbminim.txt: its record log, its warnings, cost_matrix and the preview.
  readCounts: (line, n, m) => `Line ${line}: n = ${n} nodes, m = ${m} records.`,
  readNoFile: 'No arbminim.txt: the program reads nothing, and the graph is empty.',
  readingFile: 'Reading the file…',
  showRest: (count) => `Show the other ${count}`,
  readRejected: 'The program rejects the file:',
  readKept: (kept, read) => `The table shows the first ${kept} of the ${read} records read.`,
  recordsCaption: 'Each record as the program read it',
  recordHeadings: ['Record', 'Line', 'Node', 'Node', 'Cost', 'What it did'],
  goToLine: (line) => `Line ${line} in the box`,
  effects: {
    stored: () => 'stored',
    replaced: (by) => `replaced by record ${by}`,
    self: () => 'on the diagonal',
    outside: () => 'never reached',
    rejected: () => 'dropped, with the file',
  },
  passedOver: (m, line, text) =>
    `m is ${m}, and ${/^8|^1[18](...)*$/.test(m + 1) ? 'an' : 'a'} ${m + 1}${ordinalEn(m + 1)} record follows ` +
    `on line ${line}: it is not read (“${text}”).`,
  outside: (record, nodes, n) =>
    n === 0
      ? `Record ${record} names ${nodesEn(nodes)}, but the graph has no nodes (n is 0): its cost is stored in the ` +
        'table, but the build never reads it.'
      : `Record ${record} names ${nodesEn(nodes)}, outside 1 to ${n}: its cost is stored in the table, ` +
        `but the build never reads it, and the tree never reaches ${nodes.length === 1 ? 'that node' : 'those nodes'}.`,
  noLinkCost: (record, x, y, cost) =>
    `Record ${record} gives ${x}-${y} the cost ${cost}, which the program takes to mean no link: ` +
    'the pair is stored as having no link at all.',
  replaced: (record, x, y, cost, by, line) =>
    `Record ${record} (${x}-${y}, cost ${cost}) is replaced by record ${by}${line ? ` on line ${line}` : ''}: ` +
    'a later record for the same pair replaces the cost.',
  self: (record, node, cost) =>
    `Record ${record} links node ${node} to itself: its cost ${cost} goes on the diagonal, which the build never reads.`,
  notDecimal: (record, field, text, value, hexadecimal) =>
    `${capital(placeEn(record, field))} ${text} reads as ${value}: ` +
    `${hexadecimal ? 'a number that starts with 0x is hexadecimal' : 'a number that starts with 0 is octal'}.`,
  split: (record, field, value, cutBy, next, nextText) =>
    `${record === 0 ? 'The file' : `Record ${record}`} took the ${fieldEn(record, field)} ${value}; ` +
    `${next} starts at “${nextText}”: ${cutReasonEn(cutBy)}.`,
  startOf: (record, field) =>
    record === 0
      ? `the ${fieldEn(0, field)}`
      : field === 0
        ? `record ${record}`
        : `record ${record}'s ${fieldEn(record, field)}`,
  matrixNote: 'cost_matrix, as the program holds it, for nodes 1 to n (· no link)',
  matrixJoined: (node) => `; row ${node}, of the node that joined, is the one update_nearest reads`,
  previewTooBig: (bytes) =>
    `The box holds ${bytes} bytes, too many to follow as you type: Run to see its graph and how it is read.`,
  // A student's work saved, and the class's files marked again by the program.
  work: {
    caption: "Each student's marks, worked out again by the program; a name shows that student's run",
    headings: ['File', 'Student', 'Guesses right', 'Cells right', 'First wrong pass', 'The assigned graph'],
    csvHeadings: [
      'File',
      'Student',
      'Guesses right',
      'Guesses asked',
      'Cells right',
      'Cells asked',
      'First wrong pass',
      'The assigned graph',
      'Why not marked',
    ],
    noName: '(no name)',
    problems: {
      unreadable: () => 'The file could not be read.',
      'not-json': () => 'Not a saved work: the file is not JSON.',
      foreign: () => 'JSON, but not a work saved by this page.',
      field: (field) => `A saved work, but its field ${field} is missing or damaged.`,
      rejected: (message) => `The program builds no tree from its graph${message ? `: ${message}` : '.'}`,
      misfit: (field) => `Its answer ${field} was never asked in the program's run.`,
    },
    shown: (name, start) => `${name}'s run, from node ${nodeName(start)}, with each answer beside the program's:`,
    guessed: (pass, node) =>
      `Pass ${pass}: guessed ${node === 0 ? 'that no node can join' : `node ${nodeName(node)}`}.`,
    cell: (pass, node, column, value, program, right) =>
      `Pass ${pass}, node ${nodeName(node)}, ${column}: ${value}; the program's: ${program}${right ? '' : ' (wrong)'}.`,
    checked: (text) => `Checked “${text}”:`,
  },
};

export default en;
