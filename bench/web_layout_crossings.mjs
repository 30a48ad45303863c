// Crossings of the page's picture: the mean number of crossing link pairs over
// random graphs of 5 to 19 nodes, with the nodes on the circle in the plain
// order 1..n, as the page drew them before, and in the order the page chooses
// (web/model/layout.js's circleOrder). Prints the figures; asserts nothing.
//
// Model: G(n, p) with p = 0.3, 200 graphs for each n from 5 to 19, from a
// seeded generator (tests/random_graphs.mjs) with seed 16.
// Then, for graphs that a circle holds without crossings (tests/random_graphs.mjs, seed 17,
// 200 for each n), the share that the page draws without crossings beyond the 8 nodes up to
// which it tries every order. Run: node bench/web_layout_crossings.mjs
import { circleCrossings, circleOrder, slotsOf } from '../web/model/layout.js';
import { outerplanarLinks, seededRandom } from '../tests/random_graphs.mjs';

const random = seededRandom(16);
const GRAPHS = 200;
let plainTotal = 0;
let chosenTotal = 0;
let count = 0;
console.log(' n  plain  chosen  (mean crossings over G(n, 0.3), seed 16)');
for (let n = 5; n <= 19; n++) {
  let plainSum = 0;
  let chosenSum = 0;
  for (let g = 0; g < GRAPHS; g++) {
    const links = [];
    for (let x = 1; x <= n; x++) {
      for (let y = x + 1; y <= n; y++) {
        if (random() < 0.3) {
          links.push([x, y]);
        }
      }
    }
    plainSum += circleCrossings(links, slotsOf(Array.from({ length: n }, (_, i) => i + 1)));
    chosenSum += circleCrossings(links, slotsOf(circleOrder(n, links)));
  }
  plainTotal += plainSum;
  chosenTotal += chosenSum;
  count += GRAPHS;
  console.log(`${String(n).padStart(2)} ${(plainSum / GRAPHS).toFixed(2).padStart(6)} ${(chosenSum / GRAPHS).toFixed(2).padStart(7)}`);
}
console.log(`all ${(plainTotal / count).toFixed(2).padStart(5)} ${(chosenTotal / count).toFixed(2).padStart(7)}`);

const outerRandom = seededRandom(17);
console.log('\n n  drawn without crossings, of 200 graphs that a circle holds without crossings (seed 17)');
for (const n of [9, 10, 12, 15, 17, 19]) {
  let clean = 0;
  for (let g = 0; g < GRAPHS; g++) {
    const links = outerplanarLinks(outerRandom, n);
    clean += circleCrossings(links, slotsOf(circleOrder(n, links))) === 0 ? 1 : 0;
  }
  console.log(`${String(n).padStart(2)} ${((100 * clean) / GRAPHS).toFixed(1).padStart(5)} %`);
}
