// How the program reads a graph file, without a run: one instance of the program,
// made once, into which each file is written as arbminim.txt and loaded by the
// program's own loader (arbminim_read_graph), which keeps its record log. What it
// gives is read from the log's and the tables' exports (src/web_tables.cpp).
import { readGraph } from './program.js';

let instance = null;

function program() {
  instance ??= globalThis.createArbminim({ stdout() {}, stderr() {} });
  return instance;
}

// A number of the log at a place: { value, text (the text it came from, '' when that
// is its value in decimal), endedBy (the character that cut it short, or ''), split, notDecimal }.
function numberAt(p, string, k, f) {
  const endedBy = p._arbminim_log_ended_by(k, f);
  return {
    value: p._arbminim_log_value(k, f),
    text: string('arbminim_log_text', k, f),
    endedBy: endedBy === 0 ? '' : String.fromCharCode(endedBy),
    split: Boolean(p._arbminim_log_split(k, f)),
    notDecimal: Boolean(p._arbminim_log_not_decimal(k, f)),
  };
}

// Resolves with the reading of bytes (null for no file): { accepted, graph (see program.js's
// readGraph), matrix (rows 1..n of cost_matrix, null for the no-link cost), log }, where log is
// { counts: { line, numbers } or null, records: [{ record, line, numbers, effect, replacedBy }],
// read (the records read whole, kept or not), stop, stopLine, stopRecord, stopField, stopText, message }.
export function readFile(bytes) {
  return program().then((p) => {
    if (bytes) {
      p.FS.writeFile('arbminim.txt', bytes, { canOwn: true });
    } else if (p.FS.analyzePath('arbminim.txt').exists) {
      p.FS.unlink('arbminim.txt');
    }
    const string = (name, ...args) =>
      p.ccall(
        name,
        'string',
        args.map(() => 'number'),
        args,
      );
    const accepted = Boolean(p._arbminim_read_graph());
    const read = p._arbminim_log_records();
    const stopRecord = p._arbminim_log_stop_record();
    const records = [];
    // The log keeps the first records; past them it reads as line 0.
    for (let k = 1; k <= read && p._arbminim_log_line(k) > 0; k++) {
      records.push({
        record: k,
        line: p._arbminim_log_line(k),
        numbers: [0, 1, 2].map((f) => numberAt(p, string, k, f)),
        effect: string('arbminim_log_effect', k),
        replacedBy: p._arbminim_log_replaced_by(k),
      });
    }
    const graph = readGraph(p);
    const noLink = p._arbminim_no_link();
    const matrix = [null];
    for (let i = 1; i <= graph.nodeCount; i++) {
      const row = [null];
      for (let j = 1; j <= graph.nodeCount; j++) {
        const cell = p._arbminim_cost_cell(i, j);
        row.push(cell === noLink ? null : cell);
      }
      matrix.push(row);
    }
    const log = {
      counts:
        stopRecord >= 1
          ? { line: p._arbminim_log_line(0), numbers: [0, 1].map((f) => numberAt(p, string, 0, f)) }
          : null,
      records,
      read,
      stop: string('arbminim_log_stop'),
      stopLine: p._arbminim_log_stop_line(),
      stopRecord,
      stopField: p._arbminim_log_stop_field(),
      stopText: string('arbminim_log_stop_text'),
      message: string('arbminim_log_message'),
      noLink,
    };
    return { accepted, graph, matrix, log };
  });
}
