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
    `Record ${record} names ${nodesEn(nodes)}, outside 1 to ${n}: its cost is stored in the table, ` +
    `but the build never reads it, and the tree never reaches ${nodes.length === 1 ? 'that node' : 'those nodes'}.`,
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
<dt lang="ro">arborele de cost minimal</dt><dd>părintele fiecărui nod, pe rând, 0 pentru nodul de început;
<span lang="ro">0 3 1 2</span> spune că nodul 2 atârnă de 3, 3 de 1, 4 de 2</dd>`,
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
    `Înregistrarea ${record} numește ${nodesRo(nodes)}, în afara lui 1 până la ${n}: costul ei este memorat în tabel, ` +
    `dar construcția nu îl citește niciodată, iar arborele nu ${nodes.length === 1 ? 'atinge acel nod' : 'atinge acele noduri'}.`,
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
