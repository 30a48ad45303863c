// The steps of the build, for a class to follow: the program's own passes
// replayed through its exports (src/web_tables.cpp: seed_tree, then for each pass
// select_nearest, and join_tree with update_nearest), with its tables read after
// each; and the words that tell each step, the table, the trace and the
// Markdown text that show them. Nothing here picks a node or compares costs to
// pick one: each pick is select_nearest's.
'use strict';

// Every word the steps show, in one place: English here, Romanian in STEP_WORDS.ro.
const WORDS = {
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
  noLink: 'no link',
  none: '-',
  nodes: (nodes) =>
    nodes.length === 1 ? `node ${nodes[0]}` : `nodes ${nodes.slice(0, -1).join(', ')} and ${nodes[nodes.length - 1]}`,
  seed: (start) =>
    `Start: node ${start} alone is the tree; every other node points at node ${start}, ` +
    'with the cost of its link to it, where there is one.',
  picked: (pass, node, cost, via) => `Pass ${pass}: node ${node} is the cheapest outside the tree, cost ${cost} through node ${via}.`,
  tie: (nodes, cost) =>
    `${WORDS.capital(WORDS.nodes(nodes))} ${nodes.length === 2 ? 'both' : 'all'} cost ${cost}: the lower number is taken.`,
  noneLeft: (pass, outside) =>
    `Pass ${pass}: no link leads out of the tree, so the build ends; ${WORDS.nodes(outside)} ` +
    `${outside.length === 1 ? 'stays' : 'stay'} unreached.`,
  joined: (node, via, total) => `Node ${node} joins the tree through node ${via}; the total is now ${total}.`,
  repointed: (node, via, cost, before, beforeVia) =>
    before === null
      ? `Node ${node} now links through node ${via} at cost ${cost}; it had no link into the tree.`
      : `Node ${node} now links through node ${via} at cost ${cost} instead of ${before} through node ${beforeVia}.`,
  kept: (node, keeps, via, cost) =>
    `Node ${node} keeps node ${keeps}: through node ${via} it costs the same, ${cost}, and the earlier tree node stays.`,
  unchanged: (node) => `No outside node is cheaper through node ${node}.`,
  traceLine: (pass, node, via, cost, total) => `Pass ${pass}: node ${node} through node ${via}, cost ${cost}, total ${total}`,
  mismatch: 'The steps do not end with the tree the program printed.',
  markdownTitle: (start) => `# Prim's passes from node ${start}`,
  markdownStart: '## Start',
  markdownPass: (pass) => `## After pass ${pass}`,
  capital: (text) => text[0].toUpperCase() + text.slice(1),
};

const STEP_WORDS = {
  en: { ...WORDS },
  ro: {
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
    noLink: 'nicio muchie',
    none: '-',
    nodes: (nodes) =>
      nodes.length === 1 ? `nodul ${nodes[0]}` : `nodurile ${nodes.slice(0, -1).join(', ')} și ${nodes[nodes.length - 1]}`,
    seed: (start) =>
      `Început: arborele este doar nodul ${start}; fiecare alt nod arată spre nodul ${start}, ` +
      'cu costul muchiei spre el, unde există una.',
    picked: (pass, node, cost, via) => `Pasul ${pass}: nodul ${node} este cel mai ieftin din afara arborelui, costul ${cost} prin nodul ${via}.`,
    tie: (nodes, cost) =>
      `${WORDS.capital(WORDS.nodes(nodes))} costă ${nodes.length === 2 ? 'amândouă' : 'toate'} ${cost}: se ia numărul cel mai mic.`,
    noneLeft: (pass, outside) =>
      `Pasul ${pass}: nicio muchie nu iese din arbore, deci construcția se încheie; ${WORDS.nodes(outside)} ` +
      `${outside.length === 1 ? 'rămâne neatins' : 'rămân neatinse'}.`,
    joined: (node, via, total) => `Nodul ${node} intră în arbore prin nodul ${via}; totalul este acum ${total}.`,
    repointed: (node, via, cost, before, beforeVia) =>
      before === null
        ? `Nodul ${node} se leagă acum prin nodul ${via} cu costul ${cost}; nu avea nicio muchie spre arbore.`
        : `Nodul ${node} se leagă acum prin nodul ${via} cu costul ${cost} în loc de ${before} prin nodul ${beforeVia}.`,
    kept: (node, keeps, via, cost) =>
      `Nodul ${node} păstrează nodul ${keeps}: prin nodul ${via} costă la fel, ${cost}, și rămâne nodul mai vechi.`,
    unchanged: (node) => `Niciun nod din afară nu este mai ieftin prin nodul ${node}.`,
    traceLine: (pass, node, via, cost, total) => `Pasul ${pass}: nodul ${node} prin nodul ${via}, costul ${cost}, totalul ${total}`,
    mismatch: 'Pașii nu se încheie cu arborele tipărit de program.',
    markdownTitle: (start) => `# Pașii lui Prim de la nodul ${start}`,
    markdownStart: '## Început',
    markdownPass: (pass) => `## După pasul ${pass}`,
    capital: (text) => text[0].toUpperCase() + text.slice(1),
  },
};

// The steps' words become those of the language, 'en' or 'ro'.
function useStepWords(language) {
  Object.assign(WORDS, STEP_WORDS[language]);
}

// The program's tables as they stand: per node its nearest tree node, the cost of
// that link (null in the tree or with no link) and its parent; and the total.
function readTables(program, graph) {
  const rows = [null];
  for (let i = 1; i <= graph.nodeCount; i++) {
    const nearest = program._arbminim_nearest_tree_node(i);
    const cost = nearest === 0 ? null : graph.cost(i, nearest);
    rows.push({ nearest, cost, parent: program._arbminim_tree_parent(i) });
  }
  return { rows, total: program._arbminim_total_cost() };
}

// Replays the build the program has just made and gives its steps; none when no tree was built.
function replaySteps(program, graph) {
  const start = program._arbminim_tree_start();
  if (start === 0) {
    return [];
  }
  program._arbminim_step_seed();
  const steps = [{ kind: 'seed', start, pass: 0, joins: [], ...readTables(program, graph) }];
  for (let pass = 1; pass < graph.nodeCount; pass++) {
    const joins = steps[steps.length - 1].joins;
    const selected = program._arbminim_step_select();
    steps.push({ kind: 'select', start, pass, selected, joins, ...readTables(program, graph) });
    if (selected === 0) {
      break;
    }
    program._arbminim_step_join(selected);
    const tables = readTables(program, graph);
    const join = { node: selected, via: tables.rows[selected].parent, total: tables.total, pass };
    join.cost = graph.cost(join.node, join.via);
    steps.push({ kind: 'join', start, pass, selected, joins: [...joins, join], ...tables });
  }
  return steps;
}

function linkKey(x, y) {
  return x < y ? `${x}-${y}` : `${y}-${x}`;
}

// The nodes whose table entries differ from the step before; at the seed, every node.
function changedNodes(steps, index) {
  const changed = new Set();
  const rows = steps[index].rows;
  for (let i = 1; i < rows.length; i++) {
    const before = index > 0 ? steps[index - 1].rows[i] : null;
    if (!before || before.nearest !== rows[i].nearest || before.cost !== rows[i].cost || before.parent !== rows[i].parent) {
      changed.add(i);
    }
  }
  return changed;
}

function outsideNodes(step) {
  return step.rows.flatMap((row, i) => (row && row.nearest !== 0 ? [i] : []));
}

// What the picture draws of a step.
function stepView(steps, index) {
  const step = steps[index];
  const pass = new Map(step.joins.map((join) => [linkKey(join.node, join.via), join.pass]));
  const candidates = new Set();
  for (const i of outsideNodes(step)) {
    if (step.rows[i].cost !== null) {
      candidates.add(linkKey(i, step.rows[i].nearest));
    }
  }
  const picking = step.kind === 'select' && step.selected !== 0;
  return {
    start: step.start,
    inTree: step.rows.map((row) => row && row.nearest === 0),
    pass,
    candidates,
    picked: picking ? linkKey(step.selected, step.rows[step.selected].nearest) : null,
    pickedNode: picking ? step.selected : 0,
    changed: step.kind === 'join' ? changedNodes(steps, index) : new Set(),
    unreached: step.kind === 'select' && step.selected === 0,
  };
}

// The step's sentence, from the tables; graph.cost may be read to name a tie.
function stepSentence(steps, index, graph) {
  const step = steps[index];
  if (step.kind === 'seed') {
    return WORDS.seed(step.start);
  }
  if (step.kind === 'select') {
    if (step.selected === 0) {
      return WORDS.noneLeft(step.pass, outsideNodes(step));
    }
    const row = step.rows[step.selected];
    const tied = outsideNodes(step).filter((i) => step.rows[i].cost === row.cost);
    const tie = tied.length > 1 ? ` ${WORDS.tie(tied, row.cost)}` : '';
    return WORDS.picked(step.pass, step.selected, row.cost, row.nearest) + tie;
  }
  const before = steps[index - 1].rows;
  const join = step.joins[step.joins.length - 1];
  const parts = [WORDS.joined(join.node, join.via, join.total)];
  for (const i of outsideNodes(step)) {
    const row = step.rows[i];
    if (row.nearest !== before[i].nearest) {
      parts.push(WORDS.repointed(i, row.nearest, row.cost, before[i].cost, before[i].nearest));
    } else if (row.cost !== null && graph.cost(i, join.node) === row.cost) {
      parts.push(WORDS.kept(i, row.nearest, join.node, row.cost));
    }
  }
  if (parts.length === 1 && outsideNodes(step).length > 0) {
    parts.push(WORDS.unchanged(join.node));
  }
  return parts.join(' ');
}

// The table's cells for a node at a step, as text.
function rowCells(row, i) {
  const inTree = row.nearest === 0;
  const cost = row.cost === null ? (inTree ? WORDS.none : WORDS.noLink) : String(row.cost);
  return [String(i), inTree ? WORDS.yes : WORDS.no, inTree ? WORDS.none : String(row.nearest), cost, String(row.parent)];
}

// Sets an element's text, class and data, each only where it differs, so that a step
// re-lays out only what it changed.
function setCell(element, text, className) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
  if (element.className !== className) {
    element.className = className;
  }
}

function setData(element, key, value) {
  if (value === null) {
    delete element.dataset[key];
  } else if (element.dataset[key] !== String(value)) {
    element.dataset[key] = value;
  }
}

// Empties a table and gives it its caption and a row of column headings; gives its body.
function startTable(table, caption, headings) {
  table.textContent = '';
  table.createCaption().textContent = caption;
  const head = table.createTHead().insertRow();
  for (const heading of headings) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = heading;
    head.appendChild(cell);
  }
  return table.createTBody();
}

// Fills #prim-table with the step's rows, made once for a graph and then changed in place.
function showTable(table, steps, index) {
  const step = steps[index];
  const changed = changedNodes(steps, index);
  const before = index > 0 ? steps[index - 1].rows : null;
  if (table.rows.length !== step.rows.length) {
    const body = startTable(table, '', WORDS.headings);
    for (let i = 1; i < step.rows.length; i++) {
      const tr = body.insertRow();
      WORDS.headings.forEach(() => tr.insertCell());
    }
  }
  setCell(table.caption, WORDS.tableCaption, '');
  [...table.tHead.rows[0].cells].forEach((cell, c) => setCell(cell, WORDS.headings[c], ''));
  for (let i = 1; i < step.rows.length; i++) {
    const row = step.rows[i];
    const tr = table.rows[i];
    setData(tr, 'node', i);
    setData(tr, 'inTree', row.nearest === 0 ? 1 : 0);
    setData(tr, 'nearest', row.nearest);
    setData(tr, 'cost', row.cost === null ? '' : row.cost);
    setData(tr, 'parent', row.parent);
    setData(tr, 'changed', changed.has(i) ? '' : null);
    const rowClass = step.kind === 'select' && i === step.selected ? 'picked' : '';
    if (tr.className !== rowClass) {
      tr.className = rowClass;
    }
    const cells = rowCells(row, i);
    const old = before ? rowCells(before[i], i) : null;
    cells.forEach((text, c) => {
      setCell(tr.cells[c], text, changed.has(i) && (!old || old[c] !== text) ? 'changed' : '');
    });
  }
}

// Fills #trace with the passes joined so far.
function showTrace(list, step) {
  list.textContent = '';
  for (const join of step.joins) {
    const item = document.createElement('li');
    item.dataset.node = join.node;
    item.dataset.via = join.via;
    item.dataset.cost = join.cost;
    item.dataset.total = join.total;
    item.textContent = WORDS.traceLine(join.pass, join.node, join.via, join.cost, join.total);
    list.appendChild(item);
  }
}

function markdownTable(headings, rows) {
  const line = (cells) => `| ${cells.join(' | ')} |`;
  return [line(headings), line(headings.map(() => '---')), ...rows.map(line)].join('\n');
}

// The steps as Markdown: the trace, then the table at the start and after each pass.
function stepsMarkdown(steps) {
  const last = steps[steps.length - 1];
  const trace = last.joins.map((join) => [join.pass, join.node, join.via, join.cost, join.total]);
  const parts = [WORDS.markdownTitle(last.start), markdownTable(WORDS.traceHeadings, trace)];
  for (const step of steps.filter((s) => s.kind !== 'select')) {
    parts.push(step.kind === 'seed' ? WORDS.markdownStart : WORDS.markdownPass(step.pass));
    parts.push(markdownTable(WORDS.headings, step.rows.slice(1).map((row, i) => rowCells(row, i + 1))));
  }
  return `${parts.join('\n\n')}\n`;
}

// Whether the last step ends with the cost and the parents of the result the program printed.
function stepsMatchPrinted(steps, printed) {
  const found = /costul este (-?\d+)\narborele de cost minimal ((?:-?\d+ )*)$/.exec(printed);
  if (!found) {
    return false;
  }
  const last = steps[steps.length - 1];
  const parents = last.rows.slice(1).map((row) => `${row.parent} `).join('');
  return found[1] === String(last.total) && found[2] === parents;
}
