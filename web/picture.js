// The drawing of the graph and of the tree at one step, from the program's own
// tables. The nodes sit on a circle in an order chosen for few crossings, and the
// circle is wide enough that no link passes over a node it does not join. The
// tree's links are bold, each outside node's candidate link dashed, both with
// their costs; the other links are thin, with their cost shown only where it
// stands clear of every other link, label and node (and always in the tooltip).
'use strict';

const SVG_NS = 'http://www.w3.org/2000/svg';
const NODE_RADIUS = 14;
// How far a node's centre stays from every link that does not end at it.
const CLEARANCE = NODE_RADIUS + 4;
const MARGIN = 65;
const CHAR_WIDTH = 7.9;
const LABEL_HEIGHT = 18;
// Where along a link its label may go, best first.
const ALONG = [0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.2, 0.8];
// Sideways shifts for a label that must be shown and finds no room on its link.
const ASIDE = [0, 11, -11, 20, -20, 30, -30, 42, -42];
// Every order of up to this many nodes is tried, where a circle may hold the graph without
// crossings; other graphs improve an order by moves.
const EXACT_NODES = 8;

// The picture's own style: once in the page, and inside each exported picture, so that it
// looks as the page's. A style sheet inside the picture would make every redraw restyle the page.
const PICTURE_STYLE = `
.hit { stroke: transparent; stroke-width: 9; }
.line { stroke: #888; stroke-width: 1.5; }
.candidate .line { stroke: #c60; stroke-width: 2; stroke-dasharray: 6 4; }
.tree .line { stroke: #1b4f9c; stroke-width: 4; }
.picked .line { stroke: #d00; stroke-width: 5; stroke-dasharray: none; }
.changed .line { stroke: #d0a; }
.costs rect { fill: #fff; fill-opacity: 0.9; }
.costs .tree rect { stroke: #1b4f9c; }
.costs .candidate rect { stroke: #c60; stroke-dasharray: 2 2; }
.costs text, .node text { font: 13px monospace; text-anchor: middle; dominant-baseline: central; }
.node text { font-size: 16px; font-weight: bold; }
.costs .tree text { font-weight: bold; fill: #1b4f9c; }
.costs .candidate text { fill: #a50; }
.costs .thin text { fill: #666; }
.costs .pass { font-size: 10px; font-weight: normal; fill: #555; }
.node circle { fill: #fff; stroke: #333; stroke-width: 1.5; }
.node.outside circle { fill: #e8e8e8; }
.node.start circle { fill: #fc3; stroke-width: 3; }
.node.unreached circle { fill: #eee; stroke: #c33; stroke-dasharray: 3 2; }
.node.changed circle { stroke: #d0a; stroke-width: 3; }
.node.picked circle { stroke: #d00; stroke-width: 4; }
.node { cursor: grab; }
.node.pickable { cursor: pointer; }
.node:focus circle { stroke: #06c; stroke-width: 4; }
`;

// Whether chords between circle slots a-b and c-d cross; chords sharing an end never do.
function chordsCross(a, b, c, d) {
  if (a === c || a === d || b === c || b === d) {
    return false;
  }
  const low = Math.min(a, b);
  const high = Math.max(a, b);
  return (low < c && c < high) !== (low < d && d < high);
}

// The crossings among links [x, y] with the nodes in the circle slots slot[node].
function circleCrossings(links, slot) {
  let count = 0;
  for (let i = 0; i < links.length; i++) {
    for (let j = i + 1; j < links.length; j++) {
      count += chordsCross(slot[links[i][0]], slot[links[i][1]], slot[links[j][0]], slot[links[j][1]]);
    }
  }
  return count;
}

function slotsOf(order) {
  const slot = [];
  order.forEach((node, i) => {
    slot[node] = i;
  });
  return slot;
}

// The crossings that the links from node v to the nodes in ends make with the links in
// others, none of which ends at v, with the nodes in circle slots slot[node]; others holds
// each link's two ends one after the other.
function crossingsFrom(v, ends, others, slot) {
  let count = 0;
  for (const u of ends) {
    const low = Math.min(slot[v], slot[u]);
    const high = Math.max(slot[v], slot[u]);
    for (let i = 0; i < others.length; i += 2) {
      const c = others[i];
      const d = others[i + 1];
      if (c !== u && d !== u) {
        const sc = slot[c];
        const sd = slot[d];
        count += (low < sc && sc < high) !== (low < sd && sd < high) ? 1 : 0;
      }
    }
  }
  return count;
}

// Node v's neighbours, and the links that do not end at v, flat.
function linksAround(v, links) {
  const ends = [];
  const others = [];
  for (const [x, y] of links) {
    if (x === v || y === v) {
      ends.push(x === v ? y : x);
    } else {
      others.push(x, y);
    }
  }
  return { ends, others };
}

// The order of nodes 1..n with the fewest crossings: node 1 first, then the slots filled
// one by one with every node left, dropping an order as soon as the links among the nodes
// placed so far cross as often as in the best order found.
function bestExactOrder(n, links) {
  let best = null;
  let bestCount = Infinity;
  const order = [1];
  const slot = [];
  slot[1] = 0;
  // among: the links between the nodes placed, flat.
  const extend = (count, among) => {
    if (order.length === n) {
      best = [...order];
      bestCount = count;
      return;
    }
    for (let v = 2; v <= n && bestCount > 0; v++) {
      if (slot[v] === undefined) {
        slot[v] = order.length;
        order.push(v);
        const ends = linksAround(v, links).ends.filter((u) => slot[u] !== undefined);
        const total = count + crossingsFrom(v, ends, among, slot);
        if (total < bestCount) {
          extend(total, [...among, ...ends.flatMap((u) => [v, u])]);
        }
        order.pop();
        slot[v] = undefined;
      }
    }
  };
  extend(0, []);
  return best;
}

// Fewer crossings by moving one node at a time to the place where its own links cross least,
// until no move helps. Moving a node keeps the others' circular order, so only its links
// count; and as crossings depend on the slots' order alone, the place before the k-th of the
// other nodes is the slot k - 0.5.
function improvedOrder(start, links) {
  let order = [...start];
  const around = start.map((v) => linksAround(v, links));
  let improved = true;
  for (let round = 0; improved && round < 20; round++) {
    improved = false;
    start.forEach((v, index) => {
      const { ends, others } = around[index];
      const rest = order.filter((node) => node !== v);
      const slot = slotsOf(rest);
      const here = order.indexOf(v);
      slot[v] = here - 0.5;
      let bestPlace = here;
      let bestCount = crossingsFrom(v, ends, others, slot);
      for (let place = 0; place <= rest.length && bestCount > 0; place++) {
        slot[v] = place - 0.5;
        const count = crossingsFrom(v, ends, others, slot);
        if (count < bestCount) {
          bestCount = count;
          bestPlace = place;
        }
      }
      if (bestPlace !== here) {
        order = [...rest.slice(0, bestPlace), v, ...rest.slice(bestPlace)];
        improved = true;
      }
    });
  }
  return order;
}

// The nodes in depth-first order from node first, the lowest neighbour first: it keeps a
// path's nodes side by side.
function depthFirstOrder(n, links, first) {
  const order = [];
  const seen = [];
  const visit = (v) => {
    seen[v] = true;
    order.push(v);
    for (let w = 1; w <= n; w++) {
      if (!seen[w] && links.some(([x, y]) => (x === v && y === w) || (x === w && y === v))) {
        visit(w);
      }
    }
  };
  for (let v = first; v <= n + first - 1; v++) {
    const node = ((v - 1) % n) + 1;
    if (!seen[node]) {
      visit(node);
    }
  }
  return order;
}

// The order of nodes 1..n around the circle for links [x, y]: the plain order 1..n unless another crosses less.
function circleOrder(n, links) {
  if (n === 0) {
    return [];
  }
  // A graph that a circle holds without crossings has at most 2n - 3 links.
  if (n <= EXACT_NODES && links.length <= 2 * n - 3) {
    return bestExactOrder(n, links);
  }
  const plain = Array.from({ length: n }, (_, i) => i + 1);
  let best = plain;
  let bestCount = circleCrossings(links, slotsOf(plain));
  // A sparse graph, which a circle may hold without crossings, is cheap to improve from a
  // depth-first order from each node; a denser one from that of node 1 alone.
  const firsts = links.length <= 2 * n - 3 ? plain : [1];
  for (const start of [plain, ...firsts.map((first) => depthFirstOrder(n, links, first))]) {
    if (bestCount === 0) {
      break;
    }
    const order = improvedOrder(start, links);
    const count = circleCrossings(links, slotsOf(order));
    if (count < bestCount) {
      best = order;
      bestCount = count;
    }
  }
  return best;
}

// The circle's radius: at least 215, and enough that the link between the two
// neighbours of a node, the nearest link that does not end at it, stays CLEARANCE away.
function ringRadius(n) {
  const sag = n > 3 ? 1 - Math.cos((2 * Math.PI) / n) : 1;
  return Math.max(215, Math.ceil((CLEARANCE + 1) / sag));
}

// graph: { nodeCount, links: [{ x, y, cost }] }; gives it its size and its nodes' places, by the links alone.
function arrangeGraph(graph) {
  const n = graph.nodeCount;
  const ring = ringRadius(n);
  graph.size = 2 * (ring + MARGIN);
  graph.place = [null];
  circleOrder(n, graph.links.map((link) => [link.x, link.y])).forEach((node, i) => {
    const angle = (2 * Math.PI * i) / n - Math.PI / 2;
    graph.place[node] = { x: graph.size / 2 + ring * Math.cos(angle), y: graph.size / 2 + ring * Math.sin(angle) };
  });
  return graph;
}

function svgElement(name, attributes, parent) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, value);
  }
  parent.appendChild(element);
  return element;
}

// Whether the segment from a to b passes through the box (Liang-Barsky clipping).
function segmentMeetsBox(a, b, box) {
  let low = 0;
  let high = 1;
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const sides = [
    [-dx, a.x - box.left],
    [dx, box.right - a.x],
    [-dy, a.y - box.top],
    [dy, box.bottom - a.y],
  ];
  for (const [p, q] of sides) {
    if (p === 0) {
      if (q < 0) {
        return false;
      }
    } else if (p < 0) {
      low = Math.max(low, q / p);
    } else {
      high = Math.min(high, q / p);
    }
  }
  return low <= high;
}

function boxesMeet(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function boxMeetsNode(box, node) {
  const x = Math.max(box.left, Math.min(node.x, box.right));
  const y = Math.max(box.top, Math.min(node.y, box.bottom));
  return Math.hypot(node.x - x, node.y - y) < NODE_RADIUS + 3;
}

// The box of a label of so many characters centred on (cx, cy).
function boxAt(cx, cy, characters) {
  const width = characters * CHAR_WIDTH + 6;
  return { left: cx - width / 2, right: cx + width / 2, top: cy - LABEL_HEIGHT / 2, bottom: cy + LABEL_HEIGHT / 2 };
}

// The boxes where a link's label of so many characters may go, best first: inside the
// picture, clear of the nodes, and clear of the other links too unless crossings allows
// them under it (and then also shifted sideways). They are the same at every step, so each
// graph keeps them until a node is moved; a redraw then checks only the labels placed.
function labelBoxes(graph, link, characters, crossings) {
  graph.boxes ||= new Map();
  const key = `${link.key} ${characters} ${crossings}`;
  if (!graph.boxes.has(key)) {
    const nodes = graph.place;
    const [a, b] = [nodes[link.x], nodes[link.y]];
    const length = Math.hypot(b.x - a.x, b.y - a.y);
    const normal = { x: -(b.y - a.y) / length, y: (b.x - a.x) / length };
    const boxes = [];
    for (const aside of crossings ? ASIDE : [0]) {
      for (const t of ALONG) {
        const box = boxAt(a.x + t * (b.x - a.x) + aside * normal.x, a.y + t * (b.y - a.y) + aside * normal.y, characters);
        const clear =
          box.left >= 0 && box.right <= graph.size && box.top >= 0 && box.bottom <= graph.size &&
          !nodes.some((node) => node && boxMeetsNode(box, node)) &&
          (crossings || !graph.links.some((other) => other.key !== link.key &&
            segmentMeetsBox(nodes[other.x], nodes[other.y], box)));
        if (clear) {
          boxes.push(box);
        }
      }
    }
    graph.boxes.set(key, boxes);
  }
  return graph.boxes.get(key);
}

// The link's kind at this step, best shown last: thin, candidate, tree.
function linkKind(link, step) {
  if (step?.pass.has(link.key)) {
    return 'tree';
  }
  return step?.candidates.has(link.key) ? 'candidate' : 'thin';
}

// The picture's elements for a graph at its nodes' places: a layer of links for
// each kind, so that the tree lies on top, one for the labels, and the nodes on
// top of all. Made once for a graph and again after a node is moved; a step
// then changes their marks and remakes the labels alone.
function buildPicture(container, graph) {
  const size = graph.size;
  const nodes = graph.place;
  const svg = svgElement('svg', { xmlns: SVG_NS, viewBox: `0 0 ${size} ${size}` }, container);
  svgElement('rect', { width: size, height: size, fill: '#fff' }, svg);
  const layers = { thin: svgElement('g', {}, svg), candidate: svgElement('g', {}, svg), tree: svgElement('g', {}, svg) };
  const drawn = { svg, layers, links: new Map(), labels: svgElement('g', { class: 'costs' }, svg), nodes: [null] };
  for (const link of graph.links) {
    const group = svgElement('g', { 'data-link': link.key }, layers.thin);
    svgElement('title', {}, group).textContent = `${link.x} - ${link.y}: ${link.cost}`;
    const [a, b] = [nodes[link.x], nodes[link.y]];
    for (const part of ['hit', 'line']) {
      svgElement('line', { class: part, x1: a.x, y1: a.y, x2: b.x, y2: b.y }, group);
    }
    drawn.links.set(link.key, group);
  }
  const nodeLayer = svgElement('g', {}, svg);
  for (let i = 1; i <= graph.nodeCount; i++) {
    const group = svgElement('g', { 'data-node': i }, nodeLayer);
    svgElement('circle', { cx: nodes[i].x, cy: nodes[i].y, r: NODE_RADIUS }, group);
    svgElement('text', { x: nodes[i].x, y: nodes[i].y }, group).textContent = i;
    handleNode(container, group, i, graph);
    drawn.nodes.push(group);
  }
  return drawn;
}

// Sets an attribute with no value, or removes it.
function mark(element, name, present) {
  if (present) {
    element.setAttribute(name, '');
  } else {
    element.removeAttribute(name);
  }
}

// Draws the graph (arranged by arrangeGraph) at one step of the tree, or with no tree when step is null.
// step: { start, inTree[node], pass: Map(link key -> pass), candidates: Set(link key),
//   picked: link key or null, pickedNode, changed: Set(node), unreached: whether the outside nodes stay so }.
// actions: { pick(node) while the program reads the start node, or null; moved() after a node is dragged;
//   name(node), a node's accessible name }.
function drawPicture(container, graph, step, actions) {
  const n = graph.nodeCount;
  graph.actions = actions;
  if (n === 0) {
    container.textContent = '';
    return;
  }
  if (!graph.drawn || graph.drawn.svg.parentNode !== container) {
    container.textContent = '';
    if (!document.getElementById('picture-style')) {
      const style = document.createElement('style');
      style.id = 'picture-style';
      style.textContent = PICTURE_STYLE;
      document.head.appendChild(style);
    }
    graph.drawn = buildPicture(container, graph);
  }
  const drawn = graph.drawn;
  // A picture is an image, but one holding buttons is a group of them.
  drawn.svg.setAttribute('role', actions.pick ? 'group' : 'img');
  const nodes = graph.place;
  const links = graph.links.map((link) => ({ ...link, kind: linkKind(link, step), a: nodes[link.x], b: nodes[link.y] }));
  for (const link of links) {
    let kind = link.kind;
    if (step && link.key === step.picked) {
      kind += ' picked';
    } else if (kind === 'candidate' && (step.changed.has(link.x) || step.changed.has(link.y))) {
      kind += ' changed';
    }
    const group = drawn.links.get(link.key);
    if (group.getAttribute('class') !== kind) {
      group.setAttribute('class', kind);
      mark(group, 'data-tree', link.kind === 'tree');
      mark(group, 'data-candidate', link.kind === 'candidate');
      if (link.kind === 'tree') {
        group.setAttribute('data-pass', step.pass.get(link.key));
      } else {
        group.removeAttribute('data-pass');
      }
      if (group.parentNode !== drawn.layers[link.kind]) {
        drawn.layers[link.kind].appendChild(group);
      }
    }
  }

  const placed = [];
  const labelLayer = svgElement('g', { class: 'costs' }, drawn.svg);
  drawn.labels.replaceWith(labelLayer);
  drawn.labels = labelLayer;
  const findBox = (link, characters, crossings) =>
    labelBoxes(graph, link, characters, crossings).find((box) => !placed.some((other) => boxesMeet(box, other)));
  const label = (link, box, passText) => {
    placed.push(box);
    const group = svgElement('g', { class: link.kind }, labelLayer);
    svgElement('rect', { x: box.left, y: box.top, width: box.right - box.left, height: LABEL_HEIGHT, rx: 3 }, group);
    const text = svgElement('text', { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 }, group);
    svgElement('tspan', { class: 'cost' }, text).textContent = link.cost;
    if (passText) {
      svgElement('tspan', { class: 'pass' }, text).textContent = passText;
    }
  };
  // The costs of the tree and of the candidates first, as they must all be shown: clear of other links where they can be.
  const rank = { thin: 0, candidate: 1, tree: 2 };
  for (const link of links.filter((l) => l.kind !== 'thin').sort((p, q) => rank[q.kind] - rank[p.kind])) {
    const passText = link.kind === 'tree' ? ` #${step.pass.get(link.key)}` : '';
    const characters = String(link.cost).length + passText.length * 0.8;
    const box = findBox(link, characters, false) || findBox(link, characters, true);
    label(link, box || boxAt((link.a.x + link.b.x) / 2, (link.a.y + link.b.y) / 2, characters), passText);
  }
  for (const link of links.filter((l) => l.kind === 'thin')) {
    const box = findBox(link, String(link.cost).length, false);
    if (box) {
      label(link, box, '');
    }
  }

  for (let i = 1; i <= n; i++) {
    let kind = 'node';
    if (step && i === step.start) {
      kind += ' start';
    } else if (step && !step.inTree[i]) {
      kind += step.unreached ? ' unreached' : ' outside';
    }
    if (step && i === step.pickedNode) {
      kind += ' picked';
    } else if (step?.changed.has(i)) {
      kind += ' changed';
    }
    const group = drawn.nodes[i];
    if (actions.pick) {
      kind += ' pickable';
      group.setAttribute('tabindex', '0');
      group.setAttribute('role', 'button');
      group.setAttribute('aria-label', actions.name(i));
    } else {
      group.removeAttribute('tabindex');
      group.removeAttribute('role');
      group.removeAttribute('aria-label');
    }
    if (group.getAttribute('class') !== kind) {
      group.setAttribute('class', kind);
    }
  }
}

// A node can be dragged to another place; while the program reads the start node,
// a click, a tap or Enter on it gives its number (graph.actions.pick).
function handleNode(container, group, node, graph) {
  group.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && graph.actions.pick) {
      event.preventDefault();
      graph.actions.pick(node);
    }
  });
  group.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    const from = { x: event.clientX, y: event.clientY };
    let dragged = false;
    const move = (moveEvent) => {
      dragged ||= Math.hypot(moveEvent.clientX - from.x, moveEvent.clientY - from.y) > 4;
      if (dragged) {
        // Each move makes the picture again, so the SVG of the moment converts the pointer's place.
        const screen = container.querySelector('svg').getScreenCTM().inverse();
        const point = new DOMPoint(moveEvent.clientX, moveEvent.clientY).matrixTransform(screen);
        graph.place[node] = { x: point.x, y: point.y };
        graph.boxes = null;
        graph.drawn = null;
        graph.actions.moved();
      }
    };
    const up = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      if (!dragged && graph.actions.pick) {
        graph.actions.pick(node);
      }
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
  });
}

// The picture as a file's contents: SVG text, or a PNG as a data: address.
function pictureSvg(container) {
  const svg = container.querySelector('svg')?.cloneNode(true);
  if (!svg) {
    return null;
  }
  svg.setAttribute('width', svg.viewBox.baseVal.width);
  svg.setAttribute('height', svg.viewBox.baseVal.height);
  const style = document.createElementNS(SVG_NS, 'style');
  style.textContent = PICTURE_STYLE;
  svg.prepend(style);
  return new XMLSerializer().serializeToString(svg);
}

function picturePng(container, done) {
  const text = pictureSvg(container);
  const svg = container.querySelector('svg');
  const size = svg.viewBox.baseVal.width;
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    canvas.getContext('2d').drawImage(image, 0, 0, size, size);
    done(canvas.toDataURL('image/png'));
  };
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(text)}`;
}
