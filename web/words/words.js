// Every word the page shows, in English and Romanian: one object for each
// language, and `words`, the one in use. The program's dialogue is Romanian in
// both. The English of the page's fixed texts is its HTML's; their Romanian is `html`.

const capital = (text) => text[0].toUpperCase() + text.slice(1);

const nodesEn = (nodes) =>
  nodes.length === 1 ? `node ${nodes[0]}` : `nodes ${nodes.slice(0, -1).join(', ')} and ${nodes.at(-1)}`;
const nodesRo = (nodes) =>
  nodes.length === 1 ? `nodul ${nodes[0]}` : `nodurile ${nodes.slice(0, -1).join(', ')} și ${nodes.at(-1)}`;

// The record log's places and the reasons a number was cut short, for its warnings.
const ordinalEn = (n) => (n % 100 >= 11 && n % 100 <= 13 ? 'th' : (['th', 'st', 'nd', 'rd'][n % 10] ?? 'th'));
const fieldEn = (record, field) =>
  (record === 0 ? ['node count', 'edge count'] : ['first node', 'second node', 'cost'])[field];
const fieldRo = (record, field) =>
  (record === 0 ? ['numărul de noduri', 'numărul de muchii'] : ['primul nod', 'al doilea nod', 'costul'])[field];
const placeEn = (record, field) =>
  record === 0 ? `the ${fieldEn(0, field)}` : `record ${record}'s ${fieldEn(record, field)}`;
const placeRo = (record, field) =>
  record === 0 ? fieldRo(0, field) : `${fieldRo(record, field)} al înregistrării ${record}`;
const cutReasonEn = (cutBy) =>
  cutBy === '.'
    ? 'a decimal point ends a number'
    : /[+-]/.test(cutBy)
      ? 'a sign starts a new number'
      : `after a leading 0 a number is octal, and ${cutBy} is no octal digit`;
const cutReasonRo = (cutBy) =>
  cutBy === '.'
    ? 'un punct zecimal încheie un număr'
    : /[+-]/.test(cutBy)
      ? 'un semn începe un număr nou'
      : `după un 0 la început un număr este octal, iar ${cutBy} nu este cifră octală`;

const en = {
  lang: 'en',
  starting: 'starting',
  running: 'running',
  prompt: (n) =>
    n > 0
      ? `type a start node, 1 to ${n}, then Enter`
      : 'type a start node, then Enter: the graph is empty, so any answer will do',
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
  stale:
    'The box no longer holds the graph of the run: the drawing is a preview of the box, and the steps wait for Run.',
  steps: 'Steps',
  tableCaption: "Prim's table at this step",
  first: 'First step',
  back: 'Step back',
  forward: 'Step forward',
  last: 'Last step',
  play: 'Play',
  pause: 'Pause',
  speed: 'Speed',
  exports: {
    'export-svg': 'Picture as SVG',
    'export-png': 'Picture as PNG',
    'export-steps': 'Steps as Markdown',
    'export-graph': 'The graph as arbminim.txt',
  },
  stepOf: (step, count) => `Step ${step} of ${count - 1}`,
  headings: ['Node', 'In tree', 'Nearest tree node', 'Cost', 'Parent'],
  traceHeadings: ['Pass', 'Node', 'Through', 'Cost', 'Total'],
  yes: 'yes',
  no: 'no',
  noLink: 'no link yet',
  noLinkWhy: 'No link to the tree yet: the program keeps the start node here until one comes.',
  none: '-',
  seed: (start) =>
    `Start: node ${start} alone is the tree; every other node points at node ${start}, ` +
    'with the cost of its link to it, where there is one.',
  picked: (pass, node, cost, via) =>
    `Pass ${pass}: node ${node} is the cheapest outside the tree, cost ${cost} through node ${via}.`,
  tie: (nodes, cost) =>
    `${capital(nodesEn(nodes))} ${nodes.length === 2 ? 'both' : 'all'} cost ${cost}: the lower number is taken.`,
  noneLeft: (pass, outside) =>
    `Pass ${pass}: no link leads out of the tree, so the build ends; ${nodesEn(outside)} ` +
    `${outside.length === 1 ? 'stays' : 'stay'} unreached.`,
  joined: (node, via, total) => `Node ${node} joins the tree through node ${via}; the total is now ${total}.`,
  repointed: (node, via, cost, before, beforeVia) =>
    before === null
      ? `Node ${node} now links through node ${via} at cost ${cost}; it had no link into the tree.`
      : `Node ${node} now links through node ${via} at cost ${cost} instead of ${before} through node ${beforeVia}.`,
  kept: (node, keeps, via, cost) =>
    `Node ${node} keeps node ${keeps}: through node ${via} it costs the same, ${cost}, and the earlier tree node stays.`,
  unchanged: (node) => `No outside node is cheaper through node ${node}.`,
  traceLine: (pass, node, via, cost, total) =>
    `Pass ${pass}: node ${node} through node ${via}, cost ${cost}, total ${total}`,
  mismatch: 'The steps do not end with the tree the program printed.',
  markdownTitle: (start) => `# Prim's passes from node ${start}`,
  markdownStart: '## Start',
  markdownPass: (pass) => `## After pass ${pass}`,
  // For the class: the projector, the handouts and the program's code beside the step.
  codeHeading: "The program's code, from src/tree.cpp",
  codeRan: (names) => `At this step the program ran ${names.join(' and then ')}.`,
  presentButton: 'Present',
  presentTitle:
    'For a projector: Page Down, Space and → step on, Page Up and ← back; B or . blanks the screen; Esc leaves',
  printPassesButton: 'Print the passes',
  printWorksheetButton: 'Print a worksheet',
  worksheetTask: 'Fill in the cells that this step changes, from the graph as the step before left it.',
  worksheetStart: (start) => `The tree starts from node ${start}: fill in the cells that this step changes.`,
  // The page's questions: the hidden answer, predicting each join, checking one's work, links and exercises.
  asks: {
    texts: {
      'hide-answer-label': 'Hide the answer',
      'predict-label': 'Predict each join',
      'show-answer': 'Show the answer',
      'new-exercise': 'New exercise',
      'question-text': 'Which node joins the tree next? Click or tap it in the drawing (or press Enter on it), or',
      'guess-none': 'No node can join',
      'check-label': 'Check my work: the nodes in the order they join (the start node left out), or each node’s parent',
      check: 'Check',
      share: 'Link to this graph',
      'share-link-label': 'Link',
    },
    asksLabel: 'Questions',
    cover: 'The answer is hidden until the last step.',
    score: (right, asked) => `Right: ${right} of ${asked}`,
    joins: (node, cost, via) => `node ${node} joins, at cost ${cost} through node ${via}`,
    noneJoins: 'no node can join: no link leads out of the tree',
    right: (picked) => `Right: ${picked}.`,
    rightNone: 'Right: no link leads out of the tree, so no node can join and the build ends.',
    canJoin: (picked) => `Not so: a link still leads out of the tree, and ${picked}.`,
    tie: (node, cost, pick, picked) =>
      `Node ${node} costs ${cost}, as little as node ${pick}, but the program passes over an equal cost: ` +
      `it takes a later node only when it is strictly cheaper, so the lower number stays, and ${picked}.`,
    costlier: (node, cost, via, pick, pickCost, picked) =>
      `Node ${node}’s cheapest link into the tree costs ${cost} (through node ${via}), ` +
      `more than node ${pick}’s ${pickCost}, so ${picked}.`,
    noLink: (node, picked) => `Node ${node} has no link into the tree yet, so it cannot join now; ${picked}.`,
    inTree: (node, picked) => `Node ${node} is already in the tree; ${picked}.`,
    sameOrder: 'The same join order as the program’s.',
    sameParents: 'The same tree as the program’s.',
    otherMinimum: (total) =>
      `Another tree of the same cost, ${total}: also a minimum spanning tree. Equal costs allow it; ` +
      'the program’s tie rule builds a different one.',
    missing: (pass) => `Your order stops before pass ${pass}, but the program goes on joining nodes.`,
    extra: (pass) =>
      `At pass ${pass} no link leads out of the tree, so the program’s build ends there; your order goes on.`,
    orderDiffers: (pass, node, reason, cost, via, cheapest) =>
      `Pass ${pass}: node ${node} is not the program’s pick: ` +
      {
        tie:
          `its link costs ${cost}, as little as the cheapest, but a lower-numbered node costs the same, ` +
          'and the program takes a later node only when it is strictly cheaper.',
        costlier: `its cheapest link into the tree costs ${cost} (through node ${via}), and a link out of the tree costs ${cheapest}.`,
        'no-link': 'it has no link into the tree yet.',
        'in-tree': 'it is already in the tree.',
      }[reason],
    programLink: (node, via, cost) =>
      via === 0 ? `the program gives node ${node} no parent (0)` : `the program’s is ${node}-${via}, cost ${cost}`,
    noSuchLink: (node, mine, program) => `Node ${node}: the graph has no link ${node}-${mine}; ${program}.`,
    notTree: (node, start, program) =>
      `Your links do not form a tree from node ${start}: from every node reached, the parents must lead to node ${start}. ` +
      `The first node whose parent differs is node ${node}; ${program}.`,
    parentDiffers: (node, mine, cost, program) =>
      `Node ${node}: your link is ${node}-${mine}, cost ${cost}; ${program}.`,
    unreadable: {
      empty: (n) => `Type a join order (fewer than ${n} nodes) or a parent list (${n} numbers).`,
      'not-number': () => 'Only whole numbers, separated by blanks, can be checked.',
      count: (n, count) => `${count} numbers: a parent list has ${n}, one for each node, and a join order fewer.`,
      range: (number, low, n, asParents) =>
        asParents
          ? `${number} is neither 0 nor a node: the nodes are 1 to ${n}.`
          : `${number} is not a node: the nodes are 1 to ${n}.`,
    },
    copied: 'The link is in the clipboard too.',
    selectCopy: 'Select the link and copy it.',
    tooBig: (bytes, limit) =>
      `The graph’s text has ${bytes} bytes, more than a link carries (${limit}): share the file instead.`,
    foreign: 'The part of the address after # is not a link of this page, so the page opens as it does without one.',
    damaged: 'The link to a graph is damaged (cut short or changed), so the page opens as it does without one.',
    making: 'Making an exercise…',
  },
  // How the program read arbminim.txt: its record log, its warnings, cost_matrix and the preview.
  readLog: 'How the program read arbminim.txt',
  readCounts: (line, n, m) => `Line ${line}: n = ${n} nodes, m = ${m} records.`,
  readNoFile: 'No arbminim.txt: the program reads nothing, and the graph is empty.',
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
  },
  warningsLabel: 'What the program read otherwise than it may seem',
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
};

const ro = {
  lang: 'ro',
  starting: 'pornește',
  running: 'rulează',
  prompt: (n) =>
    n > 0
      ? `scrieți un nod de început, de la 1 la ${n}, apoi Enter`
      : 'scrieți un nod de început, apoi Enter: graful este gol, orice răspuns merge',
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
  tooBig: (what, bytes) =>
    `${what}: ${bytes} octeți, prea mare pentru a fi arătat aici. ` +
    'Modificați-l în altă parte și încărcați-l din nou.',
  stale: 'Caseta nu mai conține graful rulării: desenul este o previzualizare a casetei, iar pașii așteaptă Rulează.',
  steps: 'Pași',
  tableCaption: 'Tabelul lui Prim la acest pas',
  first: 'Primul pas',
  back: 'Un pas înapoi',
  forward: 'Un pas înainte',
  last: 'Ultimul pas',
  play: 'Redă',
  pause: 'Pauză',
  speed: 'Viteza',
  exports: {
    'export-svg': 'Desenul ca SVG',
    'export-png': 'Desenul ca PNG',
    'export-steps': 'Pașii ca Markdown',
    'export-graph': 'Graful ca arbminim.txt',
  },
  stepOf: (step, count) => `Pasul ${step} din ${count - 1}`,
  headings: ['Nodul', 'În arbore', 'Cel mai apropiat nod din arbore', 'Costul', 'Părintele'],
  traceHeadings: ['Pasul', 'Nodul', 'Prin', 'Costul', 'Totalul'],
  yes: 'da',
  no: 'nu',
  noLink: 'încă nicio muchie',
  noLinkWhy: 'Încă nicio muchie spre arbore: programul ține aici nodul de început până vine una.',
  none: '-',
  seed: (start) =>
    `Început: arborele este doar nodul ${start}; fiecare alt nod arată spre nodul ${start}, ` +
    'cu costul muchiei spre el, unde există una.',
  picked: (pass, node, cost, via) =>
    `Pasul ${pass}: nodul ${node} este cel mai ieftin din afara arborelui, costul ${cost} prin nodul ${via}.`,
  tie: (nodes, cost) =>
    `${capital(nodesRo(nodes))} costă ${nodes.length === 2 ? 'amândouă' : 'toate'} ${cost}: se ia numărul cel mai mic.`,
  noneLeft: (pass, outside) =>
    `Pasul ${pass}: nicio muchie nu iese din arbore, deci construcția se încheie; ${nodesRo(outside)} ` +
    `${outside.length === 1 ? 'rămâne neatins' : 'rămân neatinse'}.`,
  joined: (node, via, total) => `Nodul ${node} intră în arbore prin nodul ${via}; totalul este acum ${total}.`,
  repointed: (node, via, cost, before, beforeVia) =>
    before === null
      ? `Nodul ${node} se leagă acum prin nodul ${via} cu costul ${cost}; nu avea nicio muchie spre arbore.`
      : `Nodul ${node} se leagă acum prin nodul ${via} cu costul ${cost} în loc de ${before} prin nodul ${beforeVia}.`,
  kept: (node, keeps, via, cost) =>
    `Nodul ${node} păstrează nodul ${keeps}: prin nodul ${via} costă la fel, ${cost}, și rămâne nodul mai vechi.`,
  unchanged: (node) => `Niciun nod din afară nu este mai ieftin prin nodul ${node}.`,
  traceLine: (pass, node, via, cost, total) =>
    `Pasul ${pass}: nodul ${node} prin nodul ${via}, costul ${cost}, totalul ${total}`,
  mismatch: 'Pașii nu se încheie cu arborele tipărit de program.',
  markdownTitle: (start) => `# Pașii lui Prim de la nodul ${start}`,
  markdownStart: '## Început',
  markdownPass: (pass) => `## După pasul ${pass}`,
  html: {
    intro:
      'Arborele parțial de cost minimal al lui Prim, pentru un graf de cel mult 19 noduri: chiar programul, rulat în această pagină.',
    title: 'arbminim: arborele parțial de cost minimal',
    language: 'Limba',
    run: 'Rulează',
    glossary: 'Cuvintele programului',
    terms: `<dt lang="ro">nodul de inceput</dt><dd>scrieți numărul lui, apoi Enter</dd>
<dt lang="ro">costul este</dt><dd>costul total al arborelui</dd>
<dt lang="ro">arborele de cost minimal</dt><dd>părintele fiecărui nod, pe rând, 0 pentru nodul de început<span
class="answer-example">; <span lang="ro">0 3 1 2</span> spune că nodul 2 atârnă de 3, 3 de 1, 4 de 2</span></dd>`,
    file: 'Încărcați arbminim.txt dintr-un fișier (sau lăsați unul pe pagină)',
    example: 'sau rulați un exemplu:',
    'example-choose': 'alegeți unul',
    'no-file': 'rulează fără arbminim.txt',
    legend: `Îngroșat: arborele, cu costurile și pasul (#) în care a intrat fiecare muchie. Întrerupt: cea mai
ieftină muchie a fiecărui nod din afară spre arbore. Subțire: celelalte muchii (fiecare cost este și în tabelul
muchiilor). <span class="mark start"></span> nodul de început, <span class="mark outside"></span> în afara arborelui,
<span class="mark unreached"></span> neatins, <span class="mark picked"></span> nodul ales la acest pas și muchia lui
(roșu), <span class="mark changed"></span> nodurile ale căror intrări le-a schimbat intrarea în arbore (magenta). La
prompt, un clic pe un nod îl dă ca nod de început; un nod poate fi mutat cu mouse-ul.`,
  },
  // Pentru clasă: proiectorul, fișele și codul programului lângă pas.
  codeHeading: 'Codul programului, din src/tree.cpp',
  codeRan: (names) => `La acest pas programul a rulat ${names.join(' și apoi ')}.`,
  presentButton: 'Prezintă',
  presentTitle:
    'Pentru proiector: Page Down, Spațiu și → merg înainte, Page Up și ← înapoi; B sau . golește ecranul; Esc iese',
  printPassesButton: 'Tipărește pașii',
  printWorksheetButton: 'Tipărește o fișă de lucru',
  worksheetTask: 'Completați celulele pe care le schimbă acest pas, pornind de la graful lăsat de pasul anterior.',
  worksheetStart: (start) => `Arborele pornește din nodul ${start}: completați celulele pe care le schimbă acest pas.`,
  // Întrebările paginii: răspunsul ascuns, prezicerea fiecărei intrări, verificarea lucrului, legături și exerciții.
  asks: {
    texts: {
      'hide-answer-label': 'Ascunde răspunsul',
      'predict-label': 'Prezice fiecare intrare',
      'show-answer': 'Arată răspunsul',
      'new-exercise': 'Exercițiu nou',
      'question-text': 'Ce nod intră următorul în arbore? Faceți clic pe el în desen (sau apăsați Enter pe el), sau',
      'guess-none': 'Niciun nod nu poate intra',
      'check-label':
        'Verifică-mi lucrul: nodurile în ordinea în care intră (fără nodul de început) sau părintele fiecărui nod',
      check: 'Verifică',
      share: 'Legătură spre acest graf',
      'share-link-label': 'Legătura',
    },
    asksLabel: 'Întrebări',
    cover: 'Răspunsul este ascuns până la ultimul pas.',
    score: (right, asked) => `Corecte: ${right} din ${asked}`,
    joins: (node, cost, via) => `intră nodul ${node}, cu costul ${cost} prin nodul ${via}`,
    noneJoins: 'niciun nod nu poate intra: nicio muchie nu iese din arbore',
    right: (picked) => `Corect: ${picked}.`,
    rightNone: 'Corect: nicio muchie nu iese din arbore, deci niciun nod nu poate intra și construcția se încheie.',
    canJoin: (picked) => `Nu: o muchie încă iese din arbore, și ${picked}.`,
    tie: (node, cost, pick, picked) =>
      `Nodul ${node} costă ${cost}, cât nodul ${pick}, dar programul trece peste un cost egal: ` +
      `ia un nod mai târziu doar când este strict mai ieftin, deci rămâne numărul mai mic, și ${picked}.`,
    costlier: (node, cost, via, pick, pickCost, picked) =>
      `Cea mai ieftină muchie a nodului ${node} spre arbore costă ${cost} (prin nodul ${via}), ` +
      `mai mult decât ${pickCost} a nodului ${pick}, deci ${picked}.`,
    noLink: (node, picked) =>
      `Nodul ${node} nu are încă nicio muchie spre arbore, deci nu poate intra acum; ${picked}.`,
    inTree: (node, picked) => `Nodul ${node} este deja în arbore; ${picked}.`,
    sameOrder: 'Aceeași ordine de intrare ca a programului.',
    sameParents: 'Același arbore ca al programului.',
    otherMinimum: (total) =>
      `Alt arbore cu același cost, ${total}: tot un arbore parțial de cost minim. Costurile egale îl permit; ` +
      'regula programului pentru costuri egale construiește altul.',
    missing: (pass) =>
      `Ordinea dumneavoastră se oprește înainte de pasul ${pass}, dar programul adaugă în continuare noduri.`,
    extra: (pass) =>
      `La pasul ${pass} nicio muchie nu iese din arbore, deci construcția programului se încheie acolo; ordinea dumneavoastră continuă.`,
    orderDiffers: (pass, node, reason, cost, via, cheapest) =>
      `Pasul ${pass}: nodul ${node} nu este alegerea programului: ` +
      {
        tie:
          `muchia lui costă ${cost}, cât cea mai ieftină, dar un nod cu număr mai mic costă la fel, ` +
          'iar programul ia un nod mai târziu doar când este strict mai ieftin.',
        costlier: `cea mai ieftină muchie a lui spre arbore costă ${cost} (prin nodul ${via}), iar o muchie care iese din arbore costă ${cheapest}.`,
        'no-link': 'nu are încă nicio muchie spre arbore.',
        'in-tree': 'este deja în arbore.',
      }[reason],
    programLink: (node, via, cost) =>
      via === 0
        ? `programul nu îi dă nodului ${node} niciun părinte (0)`
        : `a programului este ${node}-${via}, costul ${cost}`,
    noSuchLink: (node, mine, program) => `Nodul ${node}: graful nu are muchia ${node}-${mine}; ${program}.`,
    notTree: (node, start, program) =>
      `Muchiile dumneavoastră nu formează un arbore din nodul ${start}: de la fiecare nod atins, părinții trebuie ` +
      `să ducă la nodul ${start}. Primul nod al cărui părinte diferă este nodul ${node}; ${program}.`,
    parentDiffers: (node, mine, cost, program) =>
      `Nodul ${node}: muchia dumneavoastră este ${node}-${mine}, costul ${cost}; ${program}.`,
    unreadable: {
      empty: (n) => `Scrieți o ordine de intrare (mai puțin de ${n} noduri) sau o listă de părinți (${n} numere).`,
      'not-number': () => 'Se pot verifica doar numere întregi, despărțite prin spații.',
      count: (n, count) =>
        `${count} numere: o listă de părinți are ${n}, câte unul pentru fiecare nod, iar o ordine de intrare mai puține.`,
      range: (number, low, n, asParents) =>
        asParents
          ? `${number} nu este nici 0, nici un nod: nodurile sunt de la 1 la ${n}.`
          : `${number} nu este un nod: nodurile sunt de la 1 la ${n}.`,
    },
    copied: 'Legătura este și în clipboard.',
    selectCopy: 'Selectați legătura și copiați-o.',
    tooBig: (bytes, limit) =>
      `Textul grafului are ${bytes} octeți, mai mult decât duce o legătură (${limit}): trimiteți fișierul.`,
    foreign: 'Partea adresei de după # nu este o legătură a acestei pagini, deci pagina se deschide ca fără ea.',
    damaged: 'Legătura spre un graf este deteriorată (tăiată sau schimbată), deci pagina se deschide ca fără ea.',
    making: 'Se face un exercițiu…',
  },
  // Cum a citit programul arbminim.txt: jurnalul înregistrărilor, avertismentele, cost_matrix și previzualizarea.
  readLog: 'Cum a citit programul arbminim.txt',
  readCounts: (line, n, m) => `Linia ${line}: n = ${n} noduri, m = ${m} înregistrări.`,
  readNoFile: 'Nu există arbminim.txt: programul nu citește nimic, iar graful este gol.',
  readRejected: 'Programul respinge fișierul:',
  readKept: (kept, read) => `Tabelul arată primele ${kept} din cele ${read} înregistrări citite.`,
  recordsCaption: 'Fiecare înregistrare, așa cum a citit-o programul',
  recordHeadings: ['Înregistrarea', 'Linia', 'Nodul', 'Nodul', 'Costul', 'Ce a făcut'],
  goToLine: (line) => `Linia ${line} din casetă`,
  effects: {
    stored: () => 'memorată',
    replaced: (by) => `înlocuită de înregistrarea ${by}`,
    self: () => 'pe diagonală',
    outside: () => 'nod neatins',
  },
  warningsLabel: 'Ce a citit programul altfel decât pare',
  passedOver: (m, line, text) =>
    `m este ${m}, iar pe linia ${line} urmează ${m === 0 ? 'prima' : `a ${m + 1}-a`} înregistrare: ` +
    `nu este citită („${text}”).`,
  outside: (record, nodes, n) =>
    n === 0
      ? `Înregistrarea ${record} numește ${nodesRo(nodes)}, dar graful nu are noduri (n este 0): costul ei este ` +
        'memorat în tabel, dar construcția nu îl citește niciodată.'
      : `Înregistrarea ${record} numește ${nodesRo(nodes)}, în afara lui 1 până la ${n}: costul ei este memorat în tabel, ` +
        `dar construcția nu îl citește niciodată, iar arborele nu ${nodes.length === 1 ? 'atinge acel nod' : 'atinge acele noduri'}.`,
  noLinkCost: (record, x, y, cost) =>
    `Înregistrarea ${record} dă perechii ${x}-${y} costul ${cost}, pe care programul îl ia drept lipsa muchiei: ` +
    'perechea este memorată ca neavând nicio muchie.',
  replaced: (record, x, y, cost, by, line) =>
    `Înregistrarea ${record} (${x}-${y}, costul ${cost}) este înlocuită de înregistrarea ${by}` +
    `${line ? ` de pe linia ${line}` : ''}: o înregistrare mai târzie pentru aceeași pereche înlocuiește costul.`,
  self: (record, node, cost) =>
    `Înregistrarea ${record} leagă nodul ${node} de el însuși: costul ${cost} ajunge pe diagonală, ` +
    'pe care construcția nu o citește niciodată.',
  notDecimal: (record, field, text, value, hexadecimal) =>
    `${capital(placeRo(record, field))} ${text} se citește ${value}: ` +
    `${hexadecimal ? 'un număr care începe cu 0x este hexazecimal' : 'un număr care începe cu 0 este octal'}.`,
  split: (record, field, value, cutBy, next, nextText) =>
    `${record === 0 ? 'Fișierul' : `Înregistrarea ${record}`} a luat ${fieldRo(record, field)} ${value}; ` +
    `${next} începe la „${nextText}”: ${cutReasonRo(cutBy)}.`,
  startOf: (record, field) =>
    record === 0
      ? fieldRo(0, field)
      : field === 0
        ? `înregistrarea ${record}`
        : `${fieldRo(record, field)} al înregistrării ${record}`,
  matrixNote: 'cost_matrix, așa cum îl ține programul, pentru nodurile de la 1 la n (· nicio muchie)',
  matrixJoined: (node) => `; rândul ${node}, al nodului care a intrat, este cel pe care îl citește update_nearest`,
  previewTooBig: (bytes) =>
    `Caseta conține ${bytes} octeți, prea mulți pentru a fi urmăriți pe măsură ce scrieți: ` +
    'apăsați Rulează pentru a vedea graful și cum este citit.',
};

export const LANGUAGES = { en, ro };

// The program's messages, each once: `key` is the page's name for it (body's
// data-messages, the key's data-message), `printed` how it starts on the screen.
export const MESSAGES = [
  { key: 'ok', printed: 'ok', en: 'arbminim.txt was read', ro: 'arbminim.txt a fost citit' },
  {
    key: 'error!!',
    printed: 'error!!',
    en: 'there is no arbminim.txt: the graph is empty',
    ro: 'nu există arbminim.txt: graful este gol',
  },
  {
    key: 'graf respins',
    printed: 'graf respins',
    en: 'graph rejected: what is wrong, and on which line (records and lines are counted apart)',
    ro: 'ce este greșit, și pe ce linie (înregistrările și liniile se numără separat)',
  },
  {
    key: 'nod de inceput invalid',
    printed: 'nod de inceput invalid',
    en: 'not a node of the graph: the valid ones follow',
    ro: 'nu este un nod al grafului: urmează cele valide',
  },
  {
    key: 'nu s-a primit',
    printed: 'nu s-a primit niciun nod de inceput valid',
    en: 'no valid start node came before the end of input',
    ro: 'intrarea s-a încheiat fără un nod de început valid',
  },
  {
    key: 'graful nu este conex',
    printed: 'graful nu este conex; noduri neatinse',
    en: 'the graph is not connected; these nodes were not reached',
    ro: 'nodurile acestea nu au fost atinse',
  },
];

export let words = en;

// language: 'en' or 'ro'.
export function useLanguage(language) {
  words = LANGUAGES[language];
}
