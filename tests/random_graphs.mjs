// Random graphs from a seed, so that a graph a test or a benchmark made can be made
// again: numbers in [0, 1) (mulberry32), and graphs that a circle holds without crossings.
import { chordsCross } from '../web/model/layout.js';

export { seededRandom } from '../web/model/exercise.js';

// The links [x, y] of a random graph of n nodes that a circle holds without crossings: the
// nodes shuffled round a polygon, its sides and random chords that cross no chord taken
// before, then a fifth of all these dropped.
export function outerplanarLinks(random, n) {
  const ring = Array.from({ length: n }, (_, i) => i + 1).sort(() => random() - 0.5);
  const chords = ring.map((node, i) => [i, (i + 1) % n]);
  for (let tries = 0; tries < 3 * n; tries++) {
    const a = Math.floor(random() * n);
    const b = Math.floor(random() * n);
    const [low, high] = [Math.min(a, b), Math.max(a, b)];
    const crosses = ([c, d]) => chordsCross(a, b, c, d);
    const taken = ([c, d]) => Math.min(c, d) === low && Math.max(c, d) === high;
    if (high - low > 1 && !chords.some(crosses) && !chords.some(taken)) {
      chords.push([a, b]);
    }
  }
  return chords.filter(() => random() < 0.8).map(([a, b]) => [ring[a], ring[b]]);
}
