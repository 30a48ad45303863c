// The drawing of the graph and of the tree at one step, from the program's own
// tables, at the places layout.js gives. The tree's links are bold, each outside
// node's candidate link dashed, both with their costs; the other links are thin,
// with their cost shown only where it stands clear of every other link, label and
// node (and always in the tooltip). The page's style sheet sets the colours, for
// light and dark. Each node is named as the page names it (nodeName).
import { LABEL_HEIGHT, NODE_RADIUS, boxAt, boxesMeet, labelBoxes } from '../model/layout.js';
import { naming, nodeName } from '../words/words.js';

const SVG_NS = 'http://www.w3.org/2000/svg';

// The picture's own style: once in the page, and inside each exported picture, there with
// the colours of the moment, so that it looks as the page's. A style sheet inside the
// picture would make every redraw restyle the page.
const PICTURE_STYLE = `
.paper { fill: var(--paper); }
.hit { stroke: transparent; stroke-width: 9; }
.line { stroke: var(--thin); stroke-width: 1.5; }
.candidate .line { stroke: var(--candidate); stroke-width: 2; stroke-dasharray: 6 4; }
.tree .line { stroke: var(--tree); stroke-width: 4; }
.picked .line { stroke: var(--picked); stroke-width: 5; stroke-dasharray: none; }
.changed .line { stroke: var(--changed); }
.costs rect { fill: var(--paper); fill-opacity: 0.9; }
.costs .tree rect { stroke: var(--tree); }
.costs .candidate rect { stroke: var(--candidate); stroke-dasharray: 2 2; }
.costs text, .node text { font: 13px monospace; text-anchor: middle; dominant-baseline: central; fill: var(--ink); }
.node text { font-size: 16px; font-weight: bold; }
.node.start text { fill: #222; }
.costs .tree text { font-weight: bold; fill: var(--tree); }
.costs .candidate text { fill: var(--candidate-text); }
.costs .thin text { fill: var(--faint); }
.costs .pass { font-size: 10px; font-weight: normal; fill: var(--faint); }
.node circle { fill: var(--node); stroke: var(--node-ring); stroke-width: 1.5; }
.node.outside circle { fill: var(--outside); }
.node.start circle { fill: #fc3; stroke-width: 3; }
.node.unreached circle { fill: var(--outside); stroke: var(--unreached); stroke-dasharray: 3 2; }
.node.changed circle { stroke: var(--changed); stroke-width: 3; }
.node.picked circle { stroke: var(--picked); stroke-width: 4; }
.node { cursor: grab; }
.node.pickable { cursor: pointer; }
.node:focus circle { stroke: var(--focus); stroke-width: 4; }
`;

function svgElement(name, attributes, parent) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, value);
  }
  parent.appendChild(element);
  return element;
}

// Sets an attribute with no value, or removes it.
function mark(element, name, present) {
  if (present) {
    element.setAttribute(name, '');
  } else {
    element.removeAttribute(name);
  }
}

// The link's kind at this step, best shown last: thin, candidate, tree.
function linkKind(link, step) {
  if (step?.pass.has(link.key)) {
    return 'tree';
  }
  return step?.candidates.has(link.key) ? 'candidate' : 'thin';
}

export class Picture {
  // container: the drawing's element. pick(node): a node given as the start node (a click, a
  // tap or Enter on it, while the drawing is pickable); moved(node, point): a node dragged there.
  constructor(container, { pick, moved }) {
    this.container = container;
    this.pick = pick;
    this.moved = moved;
    this.pickable = false;
    // The elements of the graph drawn, and the label boxes found, for the places they were made for.
    this.drawn = null;
    this.boxes = new Map();
  }

  clear() {
    this.container.textContent = '';
    this.drawn = null;
  }

  // Draws graph ({ nodeCount, links: [{ x, y, key, cost }] }) with its nodes at places
  // ({ size, place }) at one step of the tree, or with no tree when step is null.
  // step: { start, inTree[node], pass: Map(link key -> pass), candidates: Set(link key),
  //   picked: link key or null, pickedNode, changed: Set(node), unreached: whether the outside nodes stay so }.
  // label: the drawing's accessible name; name(node): a node's, while it is pickable.
  draw(graph, places, step, { pickable, label, name }) {
    const n = graph.nodeCount;
    this.pickable = pickable;
    if (n === 0) {
      this.clear();
      return;
    }
    if (this.drawn?.graph !== graph || this.drawn.places !== places || this.drawn.naming !== naming) {
      this.clear();
      this.boxes.clear();
      if (!document.getElementById('picture-style')) {
        const style = document.createElement('style');
        style.id = 'picture-style';
        style.textContent = PICTURE_STYLE;
        document.head.appendChild(style);
      }
      this.drawn = this.build(graph, places);
    }
    const drawn = this.drawn;
    // A picture is an image, but one holding buttons is a group of them.
    drawn.svg.setAttribute('role', pickable ? 'group' : 'img');
    drawn.svg.setAttribute('aria-label', label);
    const nodes = places.place;
    const links = graph.links.map((link) => ({
      ...link,
      kind: linkKind(link, step),
      a: nodes[link.x],
      b: nodes[link.y],
    }));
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
    this.label(graph, places, links, step);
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
      if (pickable) {
        kind += ' pickable';
        group.setAttribute('tabindex', '0');
        group.setAttribute('role', 'button');
        group.setAttribute('aria-label', name(i));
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

  // The picture's elements for a graph at its nodes' places: a layer of links for
  // each kind, so that the tree lies on top, one for the labels, and the nodes on
  // top of all. Made once for a graph and again after a node is moved; a step
  // then changes their marks and remakes the labels alone.
  build(graph, places) {
    const size = places.size;
    const nodes = places.place;
    const svg = svgElement('svg', { xmlns: SVG_NS, viewBox: `0 0 ${size} ${size}` }, this.container);
    svgElement('rect', { class: 'paper', width: size, height: size }, svg);
    const layers = {
      thin: svgElement('g', {}, svg),
      candidate: svgElement('g', {}, svg),
      tree: svgElement('g', {}, svg),
    };
    const labels = svgElement('g', {}, svg);
    const drawn = { graph, places, naming, svg, layers, links: new Map(), labels, nodes: [null] };
    for (const link of graph.links) {
      const group = svgElement('g', { 'data-link': link.key }, layers.thin);
      svgElement('title', {}, group).textContent = `${nodeName(link.x)} - ${nodeName(link.y)}: ${link.cost}`;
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
      svgElement('text', { x: nodes[i].x, y: nodes[i].y }, group).textContent = nodeName(i);
      this.handleNode(group, i);
      drawn.nodes.push(group);
    }
    return drawn;
  }

  // The cost labels: those of the tree and of the candidates first, as they must all be
  // shown, clear of other links where they can be; then the thin links' where there is room.
  // A link's boxes are the same at every step, so they are kept until a node is moved.
  label(graph, places, links, step) {
    const placed = [];
    const layer = svgElement('g', { class: 'costs' }, this.drawn.svg);
    this.drawn.labels.replaceWith(layer);
    this.drawn.labels = layer;
    const findBox = (link, characters, crossings) => {
      const key = `${link.key} ${characters} ${crossings}`;
      if (!this.boxes.has(key)) {
        this.boxes.set(key, labelBoxes(graph, places, link, characters, crossings));
      }
      return this.boxes.get(key).find((box) => !placed.some((other) => boxesMeet(box, other)));
    };
    const label = (link, box, passText) => {
      placed.push(box);
      const group = svgElement('g', { class: link.kind, 'data-cost-of': link.key }, layer);
      svgElement('rect', { x: box.left, y: box.top, width: box.right - box.left, height: LABEL_HEIGHT, rx: 3 }, group);
      const text = svgElement('text', { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 }, group);
      svgElement('tspan', { class: 'cost' }, text).textContent = link.cost;
      if (passText) {
        svgElement('tspan', { class: 'pass' }, text).textContent = passText;
      }
    };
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
  }

  // A node can be dragged to another place; while the drawing is pickable, a click, a
  // tap or Enter on it gives its number. A pointer that moved more than a few pixels
  // made a drag, wherever it is let go. A drag ends when another graph, or none, is drawn.
  handleNode(group, node) {
    group.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && this.pickable) {
        event.preventDefault();
        this.pick(node);
      }
    });
    group.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      const from = { x: event.clientX, y: event.clientY };
      const { graph } = this.drawn;
      let dragged = false;
      const move = (moveEvent) => {
        if (this.drawn?.graph !== graph) {
          up();
          return;
        }
        dragged ||= Math.hypot(moveEvent.clientX - from.x, moveEvent.clientY - from.y) > 4;
        if (dragged) {
          // Each move makes the picture again, so the SVG of the moment converts the pointer's place.
          const screen = this.drawn.svg.getScreenCTM().inverse();
          const point = new DOMPoint(moveEvent.clientX, moveEvent.clientY).matrixTransform(screen);
          this.moved(node, { x: point.x, y: point.y });
        }
      };
      const up = () => {
        window.removeEventListener('pointermove', move);
        window.removeEventListener('pointerup', up);
        if (!dragged && this.pickable && this.drawn?.graph === graph) {
          this.pick(node);
        }
      };
      window.addEventListener('pointermove', move);
      window.addEventListener('pointerup', up);
    });
  }

  // The picture as SVG text, its colours those of the moment; null when nothing is drawn.
  svgText() {
    const svg = this.container.querySelector('svg')?.cloneNode(true);
    if (!svg) {
      return null;
    }
    svg.setAttribute('width', svg.viewBox.baseVal.width);
    svg.setAttribute('height', svg.viewBox.baseVal.height);
    const colours = getComputedStyle(this.container);
    const style = document.createElementNS(SVG_NS, 'style');
    style.textContent = PICTURE_STYLE.replace(/var\((--[\w-]+)\)/g, (_, name) => colours.getPropertyValue(name).trim());
    svg.prepend(style);
    return new XMLSerializer().serializeToString(svg);
  }

  // Calls done with the picture as a PNG, as a data: address.
  png(done) {
    const text = this.svgText();
    const size = this.drawn.places.size;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = canvas.height = size;
      canvas.getContext('2d').drawImage(image, 0, 0, size, size);
      done(canvas.toDataURL('image/png'));
    };
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(text)}`;
  }
}
