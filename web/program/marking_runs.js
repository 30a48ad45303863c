// A student's saved work marked: the program run on the work's graph in an instance of
// its own, from the work's start node, and every answer judged against that build.
import { markWork } from '../model/marking.js';
import { readWork } from '../model/work_file.js';
import { MESSAGES } from '../words/messages.js';
import { readGraph, replaySteps, startProgram } from './program.js';

// The program's own message for a build that made no tree: from where its first message
// starts to the end of its line, without the prompt that may follow on that line.
function messageOf(printed) {
  const text = new TextDecoder().decode(Uint8Array.from(printed));
  const starts = MESSAGES.filter((message) => message.key !== 'ok')
    .map((message) => text.indexOf(message.printed))
    .filter((at) => at >= 0);
  return starts.length > 0
    ? text
        .slice(Math.min(...starts))
        .split(/\n|nodul de inceput/)[0]
        .trim()
    : '';
}

// Runs arbminim.txt of bytes with the start node typed once (a later read is the end of
// input): { graph, steps } once the result is printed, or { rejected }, the program's
// message, when it built no tree.
export function buildFrom(bytes, start) {
  const printed = [];
  let typed = `${start}\n`;
  let built = null;
  const io = {
    started() {},
    stdout: (byte) => printed.push(byte),
    stderr() {},
    read: (program, capacity, deliver) => {
      deliver(new TextEncoder().encode(typed));
      typed = '';
    },
    awaitKey: (program, done) => {
      const graph = readGraph(program);
      built = { graph, steps: replaySteps(program, graph) };
      done();
    },
  };
  return startProgram(bytes, io, () => false).then(() =>
    built?.steps.length > 0 ? built : { rejected: messageOf(printed) },
  );
}

// A file's row of marks: { file, work, marks } (work as model/work_file.js reads it,
// marks as model/marking.js gives them), or with problem and detail in place of marks:
// 'unreadable' (text null: the file could not be read), readWork's problems, 'rejected'
// (detail: the program's message) or 'misfit' (detail: the answer never asked).
export async function markFile(file, text) {
  const { work, problem, detail } = text === null ? { problem: 'unreadable' } : readWork(text);
  if (!work) {
    return { file, problem, detail };
  }
  const built = await buildFrom(work.bytes, work.start);
  if (built.rejected !== undefined) {
    return { file, work, problem: 'rejected', detail: built.rejected };
  }
  const marks = markWork(work, built);
  return marks.misfit === undefined
    ? { file, work, marks }
    : { file, work, problem: 'misfit', detail: `answers[${marks.misfit}]` };
}
