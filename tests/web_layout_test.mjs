// The drawing's layout (web/layout.js), imported as it is: the order of the nodes on
// the circle, over random graphs from a seed (tests/random_graphs.mjs).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { circleCrossings, circleOrder, slotsOf } from '../web/layout.js';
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
