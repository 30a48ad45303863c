// A fresh exercise's graph: graphs made from a seed (model/exercise.js), each built by
// the program from node 1 in an instance of its own, until one passes the screen.
import { exerciseText, screened, seededRandom } from '../model/exercise.js';
import { readGraph, replaySteps, startProgram } from './program.js';

// Runs arbminim.txt of bytes in an instance of its own, from node 1, and gives its
// graph and steps once the result is printed.
function buildFromNodeOne(bytes) {
  let built = null;
  const io = {
    started() {},
    stdout() {},
    stderr() {},
    read: (program, capacity, deliver) => deliver(new TextEncoder().encode('1\n')),
    awaitKey: (program, done) => {
      const graph = readGraph(program);
      built = { graph, steps: replaySteps(program, graph) };
      done();
    },
  };
  return startProgram(bytes, io, () => false).then(() => built);
}

// A bound on the graphs tried for one seed, so that a screen no graph passes cannot hang the page.
const EXERCISE_TRIES = 200;

// The first graph from the seed that passes the screen, as text.
export async function exerciseFrom(seed) {
  const random = seededRandom(seed);
  for (let tries = 0; tries < EXERCISE_TRIES; tries++) {
    const text = exerciseText(random);
    const { graph, steps } = await buildFromNodeOne(new TextEncoder().encode(text));
    if (screened(steps, graph)) {
      return text;
    }
  }
  throw new Error(`no exercise from seed ${seed}`);
}
