// The drawing's geometry, from the links alone: the nodes on a circle in an
// order chosen for few crossings, the circle wide enough that no link passes
// over a node it does not join, and the boxes where a link's cost label may go.

export const NODE_RADIUS = 14;
// How far a node's centre stays from every link that does not end at it.
const CLEARANCE = NODE_RADIUS + 4;
const MARGIN = 65;
const CHAR_WIDTH = 7.9;
export const LABEL_HEIGHT = 18;
// Where along a link its label may go, best first.
const ALONG = [0.5, 0.42, 0.58, 0.34, 0.66, 0.26, 0.74, 0.2, 0.8];
// Sideways shifts for a label that must be shown and finds no room on its link.
const ASIDE = [0, 11, -11, 20, -20, 30, -30, 42, -42];
// Every order of up to this many nodes is tried, where a circle may hold the graph without
// crossings; other graphs improve an order by moves.
const EXACT_NODES = 8;

// Whether chords between circle slots a-b and c-d cross; chords sharing an end never do.
export function chordsCross(a, b, c, d) {
  if (a === c || a === d || b === c || b === d) {
    return false;
  }
  const low = Math.min(a, b);
  const high = Math.max(a, b);
  return (low < c && c < high) !== (low < d && d < high);
}

// The crossings among links [x, y] with the nodes in the circle slots slot[node].
export function circleCrossings(links, slot) {
  let count = 0;
  for (let i = 0; i < links.length; i++) {
    for (let j = i + 1; j < links.length; j++) {
      count += chordsCross(slot[links[i][0]], slot[links[i][1]], slot[links[j][0]], slot[links[j][1]]);
    }
  }
  return count;
}

// Each node's slot for the nodes in this order.
export function slotsOf(order) {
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
    for (let i = 0; i < others.length; i += 2) {
      count += chordsCross(slot[v], slot[u], slot[others[i]], slot[others[i + 1]]);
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
export function circleOrder(n, links) {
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

// The drawing's size and its nodes' places (place[node], from 1) for graph { nodeCount, links: [{ x, y }] }.
export function arrange(graph) {
  const n = graph.nodeCount;
  const ring = ringRadius(n);
  const size = 2 * (ring + MARGIN);
  const place = [null];
  circleOrder(
    n,
    graph.links.map((link) => [link.x, link.y]),
  ).forEach((node, i) => {
    const angle = (2 * Math.PI * i) / n - Math.PI / 2;
    place[node] = { x: size / 2 + ring * Math.cos(angle), y: size / 2 + ring * Math.sin(angle) };
  });
  return { size, place };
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

export function boxesMeet(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function boxMeetsNode(box, node) {
  const x = Math.max(box.left, Math.min(node.x, box.right));
  const y = Math.max(box.top, Math.min(node.y, box.bottom));
  return Math.hypot(node.x - x, node.y - y) < NODE_RADIUS + 3;
}

// The box of a label of so many characters centred on (cx, cy).
export function boxAt(cx, cy, characters) {
  const width = characters * CHAR_WIDTH + 6;
  return { left: cx - width / 2, right: cx + width / 2, top: cy - LABEL_HEIGHT / 2, bottom: cy + LABEL_HEIGHT / 2 };
}

// The boxes where a link's label of so many characters may go, best first, with the nodes
// at places: inside the picture, clear of the nodes, and clear of the other links too
// unless crossings allows them under it (and then also shifted sideways).
export function labelBoxes(graph, places, link, characters, crossings) {
  const nodes = places.place;
  const [a, b] = [nodes[link.x], nodes[link.y]];
  const length = Math.hypot(b.x - a.x, b.y - a.y);
  const normal = { x: -(b.y - a.y) / length, y: (b.x - a.x) / length };
  const boxes = [];
  for (const aside of crossings ? ASIDE : [0]) {
    for (const t of ALONG) {
      const box = boxAt(a.x + t * (b.x - a.x) + aside * normal.x, a.y + t * (b.y - a.y) + aside * normal.y, characters);
      const clear =
        box.left >= 0 &&
        box.right <= places.size &&
        box.top >= 0 &&
        box.bottom <= places.size &&
        !nodes.some((node) => node && boxMeetsNode(box, node)) &&
        (crossings ||
          !graph.links.some((other) => other.key !== link.key && segmentMeetsBox(nodes[other.x], nodes[other.y], box)));
      if (clear) {
        boxes.push(box);
      }
    }
  }
  return boxes;
}
