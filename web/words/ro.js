// The page's words in Romanian: each key as in en.js, and each node named through nodeName.
import { naming, nodeName } from './naming.js';

const capital = (text) => text[0].toUpperCase() + text.slice(1);

const nodesRo = (nodes) =>
  nodes.length === 1 ? `nodul ${nodes[0]}` : `nodurile ${nodes.slice(0, -1).join(', ')} și ${nodes.at(-1)}`;

// The record log's places and the reasons a number was cut short, for its warnings.

const fieldRo = (record, field) =>
  (record === 0 ? ['numărul de noduri', 'numărul de muchii'] : ['primul nod', 'al doilea nod', 'costul'])[field];

const placeRo = (record, field) =>
  record === 0 ? fieldRo(0, field) : `${fieldRo(record, field)} al înregistrării ${record}`;

const cutReasonRo = (cutBy) =>
  cutBy === '.'
    ? 'un punct zecimal încheie un număr'
    : /[+-]/.test(cutBy)
      ? 'un semn începe un număr nou'
      : `după un 0 la început un număr este octal, iar ${cutBy} nu este cifră octală`;

// O celulă a tabelului lui Prim completată de student, și ce primește coloana ei.
const cellRo = {
  'in-tree': (node) => `căsuța „În arbore” a nodului ${nodeName(node)}`,
  nearest: (node) => `cel mai apropiat nod din arbore al nodului ${nodeName(node)}`,
  cost: (node) => `costul nodului ${nodeName(node)}`,
  parent: (node) => `părintele nodului ${nodeName(node)}`,
};

const takenRo = (column, n) =>
  ({
    nearest: `se primește un nod, de la ${nodeName(1)} la ${nodeName(n)}, sau - unde nu există`,
    cost: 'se primește un număr întreg, sau - ori ∞ unde nu există',
    parent: `se primește un nod, de la ${nodeName(1)} la ${nodeName(n)}, sau 0 ori - în afara arborelui`,
  })[column];

const ro = {
  lang: 'ro',
  texts: {
    title: 'arbminim: arborele parțial de cost minimal',
    intro:
      'Arborele parțial de cost minimal al lui Prim, pentru un graf de cel mult 19 noduri: chiar programul, rulat în această pagină.',
    language: 'Limba',
    nodeNames: 'Nodurile',
    namedByNumbers: '1, 2, 3…',
    namedByLetters: 'A, B, C…',
    terminal: 'Terminalul programului',
    run: 'Rulează',
    asks: 'Întrebări',
    hideAnswer: 'Ascunde răspunsul',
    predict: 'Prezice fiecare intrare',
    showAnswer: 'Arată răspunsul',
    newExercise: 'Exercițiu nou',
    question: 'Ce nod intră următorul în arbore? Scrieți numărul lui și Enter, sau faceți clic pe el în desen, sau',
    guessNone: 'Niciun nod nu poate intra',
    fillTable: 'Completează tabelul',
    fillChanged: 'doar celulele pe care le schimbă pasul',
    fillTest: 'test: judecat la sfârșit',
    tableQuestion: 'Completați tabelul așa cum va fi după această intrare (- unde nu este); Enter trece mai departe.',
    checkTable: 'Verifică tabelul',
    submitWork: 'Predă lucrarea',
    checkLabel:
      'Verifică-mi lucrul: nodurile în ordinea în care intră (cu nodul de început primul sau fără el) sau părintele fiecărui nod',
    check: 'Verifică',
    share: 'Legătură spre acest graf',
    shareLink: 'Legătura',
    savedWork: 'Lucrul salvat și notele',
    studentName: 'Numele dumneavoastră, pentru lucrul salvat (rămâne în această pagină)',
    saveWork: 'Salvează-mi lucrul',
    markFiles: 'Notează lucrul elevilor: alegeți fișierele salvate de ei (sau lăsați-le pe tabelul notelor)',
    marksCsv: 'Notele ca CSV',
    file: 'Încărcați arbminim.txt dintr-un fișier (sau lăsați unul pe pagină)',
    example: 'sau rulați un exemplu:',
    exampleChoose: 'alegeți unul',
    noFile: 'rulează fără arbminim.txt',
    glossary: 'Cuvintele programului',
    termStart: 'scrieți numărul lui, apoi Enter',
    termCost: 'costul total al arborelui',
    termTree: 'părintele fiecărui nod, pe rând, 0 pentru nodul de început',
    termExample: 'spune că nodul 2 atârnă de 3, 3 de 1, 4 de 2',
    readLog: 'Cum a citit programul arbminim.txt',
    warnings: 'Ce a citit programul altfel decât pare',
    steps: 'Pași',
    first: 'Primul pas',
    back: 'Un pas înapoi',
    forward: 'Un pas înainte',
    last: 'Ultimul pas',
    speed: 'Viteza',
    play: 'Redă',
    legend:
      'Îngroșat: arborele, cu costurile și pasul (#) în care a intrat fiecare muchie. Întrerupt: cea mai ' +
      'ieftină muchie a fiecărui nod din afară spre arbore. Subțire: celelalte muchii (fiecare cost este și în ' +
      'tabelul muchiilor).',
    legendStart: 'nodul de început,',
    legendOutside: 'în afara arborelui,',
    legendUnreached: 'neatins,',
    legendPicked: 'nodul ales la acest pas și muchia lui (roșu),',
    legendChanged:
      'nodurile ale căror intrări le-a schimbat intrarea în arbore (magenta). La prompt, un clic pe un nod îl dă ' +
      'ca nod de început; un nod poate fi mutat cu mouse-ul.',
    exportSvg: 'Desenul ca SVG',
    exportPng: 'Desenul ca PNG',
    exportSteps: 'Pașii ca Markdown',
    exportGraph: 'Graful ca arbminim.txt',
    present: 'Prezintă',
    presentTitle:
      'Pentru proiector: Page Down, Spațiu și → merg înainte, Page Up și ← înapoi; B sau . golește ecranul; Esc iese',
    printPasses: 'Tipărește pașii',
    printWorksheet: 'Tipărește o fișă de lucru',
    sourceBeside: 'Codul lângă tabel',
    codeHeading: 'Codul programului, din src/tree.cpp',
  },
  messages: {
    ok: 'arbminim.txt a fost citit',
    'error!!': 'nu există arbminim.txt: graful este gol',
    'graf respins': 'ce este greșit, și pe ce linie (înregistrările și liniile se numără separat)',
    'nod de inceput invalid': 'nu este un nod al grafului: urmează cele valide',
    'nu s-a primit': 'intrarea s-a încheiat fără un nod de început valid',
    'graful nu este conex': 'nodurile acestea nu au fost atinse',
  },
  starting: 'pornește',
  running: 'rulează',
  prompt: (n) =>
    n > 0
      ? `scrieți un nod de început, de la 1 la ${n}, apoi Enter`
      : 'scrieți un nod de început, apoi Enter: graful este gol, orice răspuns merge',
  key: 'apăsați orice tastă pentru a încheia',
  ended: (exitStatus) => `s-a încheiat, codul de ieșire ${exitStatus}`,
  linksCaption: 'Muchiile și costurile lor',
  linkHeadings: ['Muchia', 'Costul', 'În arbore'],
  inPass: (pass) => `pasul ${pass}`,
  summary: (n, links) => `Graful: ${n} noduri, ${links} muchii`,
  tree: (links, total) => `; arborele: ${links.join(', ')}, total ${total}`,
  noTree: '; niciun arbore',
  node: (i) => `nodul ${nodeName(i)}`,
  pastedText: 'textul lipit',
  typedText: 'textul',
  tooBig: (what, bytes) =>
    `${what}: ${bytes} octeți, prea mare pentru a fi arătat aici. ` +
    'Modificați-l în altă parte și încărcați-l din nou.',
  stale: 'Caseta nu mai conține graful rulării: desenul este o previzualizare a casetei, iar pașii așteaptă Rulează.',
  tableCaption: 'Tabelul lui Prim la acest pas',
  pause: 'Pauză',
  stepOf: (step, count) => `Pasul ${step} din ${count - 1}`,
  headings: ['Nodul', 'În arbore', 'Cel mai apropiat nod din arbore', 'Costul', 'Părintele'],
  traceHeadings: ['Pasul', 'Nodul', 'Prin', 'Costul', 'Totalul'],
  yes: 'da',
  no: 'nu',
  noLink: 'încă nicio muchie',
  noLinkWhy: 'Încă nicio muchie spre arbore: programul ține aici nodul de început până vine una.',
  none: '-',
  seed: (start) =>
    `Început: arborele este doar nodul ${nodeName(start)}; fiecare alt nod arată spre nodul ${nodeName(start)}, ` +
    'cu costul muchiei spre el, unde există una.',
  picked: (pass, node, cost, via) =>
    `Pasul ${pass}: nodul ${nodeName(node)} este cel mai ieftin din afara arborelui, costul ${cost} prin nodul ${nodeName(via)}.`,
  tie: (nodes, cost) =>
    `${capital(nodesRo(nodes.map(nodeName)))} costă ${nodes.length === 2 ? 'amândouă' : 'toate'} ${cost}: ` +
    `se ia ${ro.naming.lower[naming]}.`,
  noneLeft: (pass, outside) =>
    `Pasul ${pass}: nicio muchie nu iese din arbore, deci construcția se încheie; ${nodesRo(outside.map(nodeName))} ` +
    `${outside.length === 1 ? 'rămâne neatins' : 'rămân neatinse'}.`,
  joined: (node, via, total) =>
    `Nodul ${nodeName(node)} intră în arbore prin nodul ${nodeName(via)}; totalul este acum ${total}.`,
  repointed: (node, via, cost, before, beforeVia) =>
    before === null
      ? `Nodul ${nodeName(node)} se leagă acum prin nodul ${nodeName(via)} cu costul ${cost}; nu avea nicio muchie spre arbore.`
      : `Nodul ${nodeName(node)} se leagă acum prin nodul ${nodeName(via)} cu costul ${cost} în loc de ${before} prin nodul ${nodeName(beforeVia)}.`,
  kept: (node, keeps, via, cost) =>
    `Nodul ${nodeName(node)} păstrează nodul ${nodeName(keeps)}: prin nodul ${nodeName(via)} costă la fel, ${cost}, și rămâne nodul mai vechi.`,
  unchanged: (node) => `Niciun nod din afară nu este mai ieftin prin nodul ${nodeName(node)}.`,
  traceLine: (pass, node, via, cost, total) =>
    `Pasul ${pass}: nodul ${nodeName(node)} prin nodul ${nodeName(via)}, costul ${cost}, totalul ${total}`,
  mismatch: 'Pașii nu se încheie cu arborele tipărit de program.',
  markdownTitle: (start) => `# Pașii lui Prim de la nodul ${nodeName(start)}`,
  markdownStart: '## Început',
  markdownPass: (pass) => `## După pasul ${pass}`,
  // Pentru clasă: proiectorul, fișele și codul programului lângă pas.
  codeRan: (names, repointed) =>
    `La acest pas programul a rulat ${names.join(' și apoi ')}` +
    (repointed
      ? `, care ${repointed.length > 0 ? `a redirecționat ${nodesRo(repointed.map(nodeName))}` : 'nu a redirecționat niciun nod'}.`
      : '.'),
  sheetTitle: (start) => `Tabelul lui Prim de la nodul ${nodeName(start)}`,
  sheetTask:
    'După fiecare pas, scrieți nodul care intră în arbore și nodul din arbore prin care intră, apoi, pentru fiecare ' +
    'nod, cel mai apropiat nod din arbore și costul muchiei spre el: - pentru un nod din arbore, ∞ pentru unul ' +
    'încă fără muchie.',
  sheetCaption: 'Cel mai apropiat nod din arbore al fiecărui nod și costul lui, după fiecare pas',
  sheetHeadings: ['Pasul', 'Intră', 'prin', 'cel mai apropiat', 'costul'],
  sheetStart: 'început',
  sheetKey: (start) => `Răspunsurile: tabelul lui Prim de la nodul ${nodeName(start)}`,
  // Întrebările la un pas: întrebarea ținută până la răspuns și tabelul completat.
  asking: {
    held: 'Răspundeți întâi la întrebare',
    cell: (node, heading) => `Nodul ${nodeName(node)}, ${heading.toLowerCase()}`,
    right: 'corect',
    putRight: (typed) => `corectat, ați scris ${typed || 'nimic'}`,
    tableScore: (right, asked) => `Celule: ${right} corecte din ${asked}`,
    over: (score) => `${score}. Răspunsul a fost arătat: nu se mai întreabă și nu se mai punctează nimic.`,
    taken: (pass) => `Pasul ${pass} este luat; se judecă atunci când predați lucrarea.`,
    allRight: 'Toate celulele sunt corecte.',
    firstWrong: (pass, said) => `Pasul ${pass} este primul cu o celulă greșită. ${said}`,
    notNode: (n) => `Scrieți un nod, de la ${nodeName(1)} la ${nodeName(n)}, sau 0 dacă niciun nod nu poate intra.`,
  },
  // Întrebările paginii: răspunsul ascuns, prezicerea fiecărei intrări, verificarea lucrului, legături și exerciții.
  asks: {
    cover: 'Răspunsul este ascuns până la ultimul pas.',
    score: (right, asked) => `Corecte: ${right} din ${asked}`,
    joins: (node, cost, via) => `intră nodul ${nodeName(node)}, cu costul ${cost} prin nodul ${nodeName(via)}`,
    noneJoins: 'niciun nod nu poate intra: nicio muchie nu iese din arbore',
    right: (picked) => `Corect: ${picked}.`,
    rightNone: 'Corect: nicio muchie nu iese din arbore, deci niciun nod nu poate intra și construcția se încheie.',
    canJoin: (picked) => `Nu: o muchie încă iese din arbore, și ${picked}.`,
    tie: (node, cost, pick, picked) =>
      `Nodul ${nodeName(node)} costă ${cost}, cât nodul ${nodeName(pick)}, dar programul trece peste un cost egal: ` +
      `ia un nod mai târziu doar când este strict mai ieftin, deci rămâne ${ro.naming.lower[naming]}, și ${picked}.`,
    costlier: (node, cost, via, pick, pickCost, picked) =>
      `Cea mai ieftină muchie a nodului ${nodeName(node)} spre arbore costă ${cost} (prin nodul ${nodeName(via)}), ` +
      `mai mult decât ${pickCost} a nodului ${nodeName(pick)}, deci ${picked}.`,
    noLink: (node, picked) =>
      `Nodul ${nodeName(node)} nu are încă nicio muchie spre arbore, deci nu poate intra acum; ${picked}.`,
    inTree: (node, picked) => `Nodul ${nodeName(node)} este deja în arbore; ${picked}.`,
    sameOrder: 'Aceeași ordine de intrare ca a programului.',
    sameParents: 'Același arbore ca al programului.',
    otherMinimum: (total, node, mine, cost, program) =>
      `Alt arbore cu același cost, ${total}: tot un arbore parțial de cost minim. Costurile egale îl permit; ` +
      'regula programului pentru costuri egale construiește altul. Primul nod, în ordinea de intrare a ' +
      `programului, al cărui părinte diferă este nodul ${nodeName(node)}: muchia dumneavoastră este ${nodeName(node)}-${nodeName(mine)}, ` +
      `costul ${cost}; ${program}.`,
    missing: (pass) =>
      `Ordinea dumneavoastră se oprește înainte de pasul ${pass}, dar programul adaugă în continuare noduri.`,
    extra: (pass) =>
      `La pasul ${pass} nicio muchie nu iese din arbore, deci construcția programului se încheie acolo; ordinea dumneavoastră continuă.`,
    orderDiffers: (pass, node, reason, cost, via, cheapest) =>
      `Pasul ${pass}: nodul ${nodeName(node)} nu este alegerea programului: ` +
      {
        tie:
          `muchia lui costă ${cost}, cât cea mai ieftină, dar ${ro.naming.lowerNode[naming]} costă la fel, ` +
          'iar programul ia un nod mai târziu doar când este strict mai ieftin.',
        costlier: `cea mai ieftină muchie a lui spre arbore costă ${cost} (prin nodul ${nodeName(via)}), iar o muchie care iese din arbore costă ${cheapest}.`,
        'no-link': 'nu are încă nicio muchie spre arbore.',
        'in-tree': 'este deja în arbore.',
      }[reason],
    programLink: (node, via, cost) =>
      via === 0
        ? `programul nu îi dă nodului ${nodeName(node)} niciun părinte (${nodeName(0)})`
        : `a programului este ${nodeName(node)}-${nodeName(via)}, costul ${cost}`,
    noSuchLink: (node, mine, program) =>
      `Nodul ${nodeName(node)}: graful nu are muchia ${nodeName(node)}-${nodeName(mine)}; ${program}.`,
    notTree: (node, start, program) =>
      `Muchiile dumneavoastră nu formează un arbore din nodul ${nodeName(start)}: de la fiecare nod atins, părinții trebuie ` +
      `să ducă la nodul ${nodeName(start)}. Primul nod al cărui părinte diferă este nodul ${nodeName(node)}; ${program}.`,
    parentDiffers: (node, mine, cost, program) =>
      `Nodul ${nodeName(node)}: muchia dumneavoastră este ${nodeName(node)}-${nodeName(mine)}, costul ${cost}; ${program}.`,
    unreadable: {
      empty: (n) =>
        `Scrieți o ordine de intrare (cu nodul de început primul sau fără el) sau o listă de părinți ` +
        `(${n} ${ro.naming.items[naming]}).`,
      'not-number': () => 'Se pot verifica doar noduri, ca numere sau litere, despărțite prin spații.',
      count: (n, count) =>
        `${count} ${ro.naming.items[naming]}: o listă de părinți are ${n}, ` +
        `câte un părinte pentru fiecare nod, iar o ordine de intrare cel mult ${n}, cu nodul de început primul.`,
      range: (number, low, n, asParents) =>
        asParents
          ? `${number} nu este nici 0, nici un nod: nodurile sunt de la ${nodeName(1)} la ${nodeName(n)}.`
          : `${number} nu este un nod: nodurile sunt de la ${nodeName(1)} la ${nodeName(n)}.`,
    },
    copied: 'Legătura este și în clipboard.',
    selectCopy: 'Selectați legătura și copiați-o.',
    tooBig: (bytes, limit) =>
      `Textul grafului are ${bytes} octeți, mai mult decât duce o legătură (${limit}): trimiteți fișierul.`,
    foreign: 'Partea adresei de după # nu este o legătură a acestei pagini, deci pagina se deschide ca fără ea.',
    damaged: 'Legătura spre un graf este deteriorată (tăiată sau schimbată), deci pagina se deschide ca fără ea.',
    noSuchStart: (start, n) =>
      `Nodul de început al legăturii, ${nodeName(start)}, nu este un nod al acestui graf (${nodeName(1)} până la ${nodeName(n)}): ` +
      'scrieți un nod de început sau faceți clic pe unul.',
  },
  // Unde nodurile sunt numite prin litere: regula costurilor egale, ce cuprinde o listă scrisă și cheia numerelor programului.
  naming: {
    lower: { numbers: 'numărul cel mai mic', letters: 'litera dintâi în alfabet' },
    lowerNode: { numbers: 'un nod cu număr mai mic', letters: 'un nod cu o literă anterioară' },
    items: { numbers: 'numere', letters: 'litere' },
    key: (pairs) => `Terminalul și arbminim.txt numerotează nodurile: ${pairs.join(', ')}.`,
    treeExample: 'spune că nodul 2 (B) atârnă de 3 (C), 3 (C) de 1 (A), 4 (D) de 2 (B)',
  },
  // Tabelul completat de student: numele unei celule, și de ce o celulă nu este a programului, după fiecare regulă.
  fill: {
    cell: cellRo,
    repointed: (node, via, cost, before, beforeVia) =>
      before === null
        ? `Nodul ${nodeName(node)} se leagă acum prin nodul ${nodeName(via)}, cel care a intrat, cu costul ${cost}: nu avea nicio ` +
          'muchie spre arbore, iar aceasta este prima.'
        : `Nodul ${nodeName(node)} trece la nodul ${nodeName(via)}, cel care a intrat: muchia aceea costă ${cost}, strict mai puțin ` +
          `decât ${before}, costul muchiei lui spre nodul ${nodeName(beforeVia)}.`,
    kept: (node, keeps, cost, joined, joinedCost) =>
      `Nodul ${nodeName(node)} păstrează nodul ${nodeName(keeps)}, cu costul ${cost}: ` +
      (joinedCost === null
        ? `nodul ${nodeName(joined)}, cel care a intrat, nu are nicio muchie spre el.`
        : `muchia lui spre nodul ${nodeName(joined)}, cel care a intrat, costă ` +
          (joinedCost === cost
            ? `tot ${cost}, iar la cost egal rămâne nodul mai vechi din arbore, fiindcă programul ia unul nou ` +
              'doar când este strict mai ieftin.'
            : `${joinedCost}, mai mult, iar programul ia unul nou doar când este strict mai ieftin.`)),
    'link-cost': (node, typed, via, cost, start) =>
      `Nodul ${nodeName(node)}: ${typed} este lungimea unui drum din nodul ${nodeName(start)} prin arbore; tabelul ține costul ` +
      `singurei muchii a nodului spre arbore, ${nodeName(node)}-${nodeName(via)}, adică ${cost}.`,
    joined: (node, via) =>
      `Nodul ${nodeName(node)} este acum în arbore: „În arbore” este bifat, nu are niciun cel mai apropiat nod din arbore ` +
      `și niciun cost (-), iar părintele lui este nodul ${nodeName(via)}, prin care a intrat.`,
    'no-link': (node, start) =>
      `Nodul ${nodeName(node)} nu are încă nicio muchie spre arbore: nu are niciun cost (- sau ∞), iar cel mai apropiat ` +
      `nod din arbore rămâne nodul de început, ${nodeName(start)} (sau -).`,
    unchanged: (node, column) =>
      `Pasul acesta nu atinge ${cellRo[column](node)}: ` +
      (column === 'in-tree'
        ? `nodul ${nodeName(node)} este tot în afara arborelui.`
        : 'în afara arborelui încă nu are părinte (0 sau -).'),
    unreadable: (node, column, text, n) =>
      `${capital(cellRo[column](node))}: ${text === '' ? 'nu este scris nimic' : `„${text}” nu se poate citi`}; ` +
      `${takenRo(column, n)}.`,
  },
  // Cum a citit programul arbminim.txt: jurnalul înregistrărilor, avertismentele, cost_matrix și previzualizarea.
  readCounts: (line, n, m) => `Linia ${line}: n = ${n} noduri, m = ${m} înregistrări.`,
  readNoFile: 'Nu există arbminim.txt: programul nu citește nimic, iar graful este gol.',
  readingFile: 'Se citește fișierul…',
  showRest: (count) => `Arată celelalte ${count}`,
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
    rejected: () => 'abandonată, odată cu fișierul',
  },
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
  work: {
    caption: 'Notele fiecărui elev, calculate din nou de program; un nume arată rularea acelui elev',
    headings: ['Fișier', 'Elev', 'Ghiciri corecte', 'Celule corecte', 'Primul pas greșit', 'Graful dat'],
    csvHeadings: [
      'Fișier',
      'Elev',
      'Ghiciri corecte',
      'Ghiciri cerute',
      'Celule corecte',
      'Celule cerute',
      'Primul pas greșit',
      'Graful dat',
      'De ce nu este notat',
    ],
    noName: '(fără nume)',
    problems: {
      unreadable: () => 'Fișierul nu a putut fi citit.',
      'not-json': () => 'Nu este un lucru salvat: fișierul nu este JSON.',
      foreign: () => 'Este JSON, dar nu un lucru salvat de această pagină.',
      field: (field) => `Un lucru salvat, dar câmpul ${field} lipsește sau este deteriorat.`,
      rejected: (message) => `Programul nu construiește niciun arbore din graful lui${message ? `: ${message}` : '.'}`,
      misfit: (field) => `Răspunsul ${field} nu a fost cerut niciodată în rularea programului.`,
    },
    shown: (name, start) =>
      `${name}: rularea de la nodul ${nodeName(start)}, cu fiecare răspuns lângă cel al programului:`,
    guessed: (pass, node) =>
      `Pasul ${pass}: a ghicit ${node === 0 ? 'că niciun nod nu poate intra' : `nodul ${nodeName(node)}`}.`,
    cell: (pass, node, column, value, program, right) =>
      `Pasul ${pass}, nodul ${nodeName(node)}, ${column}: ${value}; al programului: ${program}${right ? '' : ' (greșit)'}.`,
    checked: (text) => `A verificat „${text}”:`,
  },
};

export default ro;
