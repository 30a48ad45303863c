// The program's WebAssembly build (ARBMINIM_SITE's arbminim.js), run in node through
// web/program/program.js as the page runs it: arbminim.txt holding the bytes, a start node
// typed at the prompt. What it gives is the program's own: the text it printed, the
// graph it accepted and the steps of its build, for the page's modules to be read against.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

if (!process.env.ARBMINIM_SITE) {
  throw new Error('ARBMINIM_SITE must name the built site (build-web/site)');
}
const require = createRequire(import.meta.url);
globalThis.createArbminim ??= require(path.resolve(process.env.ARBMINIM_SITE, 'arbminim.js'));
const { readGraph, replaySteps, startProgram } = await import('../web/program/program.js');

// An example's bytes, from examples/.
export function example(name) {
  return new Uint8Array(readFileSync(new URL(`../examples/${name}`, import.meta.url)));
}

const text = (bytes) => new TextDecoder().decode(Uint8Array.from(bytes));

// Runs the program on bytes (text, bytes, or null for no arbminim.txt) with typed as the
// lines typed at the prompt, the end of input after them. Resolves with { status, output,
// printed, graph, steps }: output all it wrote; printed, graph and steps as they stand when
// it waits for its last key (where the page reads them), null when it never does.
export async function runProgram(bytes, ...typed) {
  const file = typeof bytes === 'string' ? new TextEncoder().encode(bytes) : bytes;
  const lines = typed.map((line) => new TextEncoder().encode(`${line}\n`));
  const output = [];
  let printed = null;
  let graph = null;
  let steps = null;
  const io = {
    started() {},
    stdout: (byte) => output.push(byte),
    stderr: (byte) => output.push(byte),
    read: (program, capacity, deliver) => {
      const line = lines.shift() ?? new Uint8Array(0);
      if (line.length > capacity) {
        lines.unshift(line.subarray(capacity));
      }
      deliver(line.subarray(0, capacity));
    },
    awaitKey: (program, done) => {
      printed = text(output);
      graph = readGraph(program);
      steps = replaySteps(program, graph);
      done();
    },
  };
  const status = await startProgram(file, io, () => false);
  return { status, output: text(output), printed, graph, steps };
}
