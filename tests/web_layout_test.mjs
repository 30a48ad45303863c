// The drawing's layout (web/model/layout.js), imported as it is: the order of the nodes on
// the circle, over random graphs from a seed (tests/random_graphs.mjs).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { NODE_RADIUS, arrange, circleCrossings, circleOrder, labelBoxes, slotsOf } from '../web/model/layout.js';
import { outerplanarLinks, seededRandom } from './random_graphs.mjs';

test('graphs that a circle holds without crossings are ordered without crossings, up to 8 nodes', () => {
  const random = seededRandom(816);
  for (let round = 0; round < 600; round++) {
    const n = 3 + (round % 6);
    const links = outerplanarLinks(random, n);
    const order = circleOrder(n, links);
    assert.deepEqual([...order].sort((a, b) => a - b), Array.from({ length: n }, (_, i) => i + 1));
    assert.equal(circleCrossings(links, slotsOf(order)), 0, `graph ${JSON.stringify({ n, links })}`);
  }
});

// The distance from point p to the segment from a to b.
function distanceToSegment(p, a, b) {
  const [dx, dy] = [b.x - a.x, b.y - a.y];
  const t = Math.max(0, Math.min(1, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The circle's places for n nodes, and every chord between them: whatever the links, each
// is one of these chords.
function everyChord(n) {
  const ring = Array.from({ length: n }, (_, i) => ({ x: i + 1, y: ((i + 1) % n) + 1 }));
  const { size, place } = arrange({ nodeCount: n, links: ring });
  const chords = [];
  for (let x = 1; x <= n; x++) {
    for (let y = x + 1; y <= n; y++) {
      chords.push([x, y]);
    }
  }
  return { size, place, chords };
}

test('the nodes are inside the picture, and no link passes over a node it does not join, 3 to 30 nodes', () => {
  for (let n = 3; n <= 30; n++) {
    const { size, place, chords } = everyChord(n);
    for (let i = 1; i <= n; i++) {
      const p = place[i];
      assert.ok(p.x - NODE_RADIUS >= 0 && p.x + NODE_RADIUS <= size, `${n} nodes: node ${i} inside the picture`);
      assert.ok(p.y - NODE_RADIUS >= 0 && p.y + NODE_RADIUS <= size, `${n} nodes: node ${i} inside the picture`);
      for (const [x, y] of chords.filter((chord) => !chord.includes(i))) {
        const away = distanceToSegment(p, place[x], place[y]);
        assert.ok(away >= NODE_RADIUS + 4, `${n} nodes: link ${x}-${y} passes ${away.toFixed(1)} from node ${i}`);
      }
    }
  }
});

test('a label box is inside the picture, clear of the nodes, and of the other links unless they cross', () => {
  const random = seededRandom(4711);
  for (let round = 0; round < 60; round++) {
    const n = 4 + (round % 9);
    const links = outerplanarLinks(random, n).map(([x, y]) => ({ x, y, key: `${Math.min(x, y)}-${Math.max(x, y)}` }));
    const graph = { nodeCount: n, links };
    const places = arrange(graph);
    for (const link of links) {
      for (const box of labelBoxes(graph, places, link, 3, false)) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= places.size && box.bottom <= places.size);
        for (let i = 1; i <= n; i++) {
          const p = places.place[i];
          const x = Math.max(box.left, Math.min(p.x, box.right));
          const y = Math.max(box.top, Math.min(p.y, box.bottom));
          assert.ok(Math.hypot(p.x - x, p.y - y) >= NODE_RADIUS, `round ${round}: ${link.key}'s label over node ${i}`);
        }
        // Another link through the box meets one of its sides or lies within it.
        const corners = [
          { x: box.left, y: box.top },
          { x: box.right, y: box.top },
          { x: box.right, y: box.bottom },
          { x: box.left, y: box.bottom },
        ];
        for (const other of links.filter((l) => l.key !== link.key)) {
          const [a, b] = [places.place[other.x], places.place[other.y]];
          const inside = (p) => p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom;
          const meetsSide = corners.some((c, k) => segmentsMeet(a, b, c, corners[(k + 1) % 4]));
          assert.ok(!inside(a) && !meetsSide, `round ${round}: ${other.key} passes under ${link.key}'s label`);
        }
      }
    }
  }
});

// Whether segments a-b and c-d meet, by the sides each one's ends lie on.
function segmentsMeet(a, b, c, d) {
  const side = (p, q, r) => Math.sign((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
  return side(a, b, c) !== side(a, b, d) && side(c, d, a) !== side(c, d, b);
}
