// The drawing of the graph and its tree, from the program's own tables: nodes on
// a circle, the tree's links bold with their costs, the other links thin with
// their cost shown only where it stands clear of every other link, label and
// node (and always in the link's tooltip).
'use strict';

const SVG_NS = 'http://www.w3.org/2000/svg';
const NO_LINK = 2147483647;
const SIZE = 560;
const RING = 215;
const NODE_RADIUS = 14;
const CHAR_WIDTH = 7.9;
const LABEL_HEIGHT = 18;
// Where along a link its label may go, best first.
const ALONG = [0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.2, 0.8];
// Sideways shifts for a tree label that finds no room on its link.
const ASIDE = [0, 11, -11, 20, -20, 30, -30, 42, -42];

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

// tables: { nodeCount, linkCost(x, y), treeStart, treeParent(node), treeReaches(node) }.
// eslint-disable-next-line no-unused-vars
function drawPicture(container, tables) {
  container.textContent = '';
  const n = tables.nodeCount;
  if (n === 0) {
    return;
  }
  const svg = svgElement('svg', { viewBox: `0 0 ${SIZE} ${SIZE}`, role: 'img' }, container);
  const nodes = [null];
  for (let i = 1; i <= n; i++) {
    const angle = (2 * Math.PI * (i - 1)) / n - Math.PI / 2;
    nodes.push({ x: SIZE / 2 + RING * Math.cos(angle), y: SIZE / 2 + RING * Math.sin(angle) });
  }
  const links = [];
  for (let x = 1; x <= n; x++) {
    for (let y = x + 1; y <= n; y++) {
      const cost = tables.linkCost(x, y);
      if (cost !== NO_LINK) {
        const inTree =
          tables.treeStart !== 0 && (tables.treeParent(x) === y || tables.treeParent(y) === x);
        links.push({ x, y, cost, inTree, a: nodes[x], b: nodes[y] });
      }
    }
  }
  // Thin links first, so that the tree lies on top of them.
  links.sort((p, q) => p.inTree - q.inTree);
  const linkLayer = svgElement('g', {}, svg);
  for (const link of links) {
    const group = svgElement('g', { 'data-link': `${link.x}-${link.y}`, class: link.inTree ? 'tree' : 'thin' }, linkLayer);
    if (link.inTree) {
      group.setAttribute('data-tree', '');
    }
    svgElement('title', {}, group).textContent = `${link.x} - ${link.y}: ${link.cost}`;
    for (const kind of ['hit', 'line']) {
      svgElement('line', { class: kind, x1: link.a.x, y1: link.a.y, x2: link.b.x, y2: link.b.y }, group);
    }
  }

  const placed = [];
  const labelLayer = svgElement('g', { class: 'costs' }, svg);
  // Finds a box for the label of a link, or null; crossings tells whether other links may pass under it.
  const findBox = (link, text, asides, crossings) => {
    const length = Math.hypot(link.b.x - link.a.x, link.b.y - link.a.y);
    const normal = { x: -(link.b.y - link.a.y) / length, y: (link.b.x - link.a.x) / length };
    for (const aside of asides) {
      for (const t of ALONG) {
        const cx = link.a.x + t * (link.b.x - link.a.x) + aside * normal.x;
        const cy = link.a.y + t * (link.b.y - link.a.y) + aside * normal.y;
        const box = boxAt(cx, cy, text);
        const clear =
          box.left >= 0 && box.right <= SIZE && box.top >= 0 && box.bottom <= SIZE &&
          !placed.some((other) => boxesMeet(box, other)) &&
          !nodes.some((node) => node && boxMeetsNode(box, node)) &&
          (crossings || !links.some((other) => other !== link && segmentMeetsBox(other.a, other.b, box)));
        if (clear) {
          return box;
        }
      }
    }
    return null;
  };
  const label = (link, box, text) => {
    placed.push(box);
    const group = svgElement('g', { class: link.inTree ? 'tree' : 'thin' }, labelLayer);
    svgElement('rect', { x: box.left, y: box.top, width: box.right - box.left, height: LABEL_HEIGHT, rx: 3 }, group);
    svgElement('text', { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 }, group).textContent = text;
  };
  // The tree's costs first, as they must all be shown: clear of other links where they can be.
  for (const link of links.filter((l) => l.inTree)) {
    const text = String(link.cost);
    const box = findBox(link, text, [0], false) || findBox(link, text, ASIDE, true);
    label(link, box || boxAt((link.a.x + link.b.x) / 2, (link.a.y + link.b.y) / 2, text), text);
  }
  for (const link of links.filter((l) => !l.inTree)) {
    const text = String(link.cost);
    const box = findBox(link, text, [0], false);
    if (box) {
      label(link, box, text);
    }
  }

  const nodeLayer = svgElement('g', {}, svg);
  for (let i = 1; i <= n; i++) {
    let kind = 'node';
    if (i === tables.treeStart) {
      kind += ' start';
    } else if (tables.treeStart !== 0 && !tables.treeReaches(i)) {
      kind += ' unreached';
    }
    const group = svgElement('g', { class: kind, 'data-node': i }, nodeLayer);
    svgElement('circle', { cx: nodes[i].x, cy: nodes[i].y, r: NODE_RADIUS }, group);
    svgElement('text', { x: nodes[i].x, y: nodes[i].y }, group).textContent = i;
  }
}

// The box of a label centred on (cx, cy).
function boxAt(cx, cy, text) {
  const width = text.length * CHAR_WIDTH + 6;
  return { left: cx - width / 2, right: cx + width / 2, top: cy - LABEL_HEIGHT / 2, bottom: cy + LABEL_HEIGHT / 2 };
}
