// The program, run in a fresh instance for each run, and what the page reads of
// it through its exports (src/web_tables.cpp): the graph the loader accepted, and
// the builder's own passes replayed (seed_tree, then for each pass select_nearest,
// and join_tree with update_nearest), with its tables read after each.

// Starts main in a new instance of the program (createArbminim, from arbminim.js),
// with arbminim.txt holding bytes unless they are null. io: stdout(byte), stderr(byte),
// started() as main starts, and the terminal of src/terminal_web.js, each of whose
// calls is also given the program: read(program, capacity, deliver), awaitKey(program, done). Resolves with
// main's exit status; a run that stale() says was replaced while the program was
// still loading never starts, nor resolves.
export function startProgram(bytes, io, stale) {
  const program = {
    stdout: io.stdout,
    stderr: io.stderr,
    terminal: {
      read: (capacity, deliver) => io.read(program, capacity, deliver),
      awaitKey: (done) => io.awaitKey(program, done),
    },
  };
  return globalThis.createArbminim(program).then(() => {
    if (stale()) {
      return new Promise(() => {});
    }
    if (bytes) {
      // The file's bytes as they are, not copied: the program only reads them.
      program.FS.writeFile('arbminim.txt', bytes, { canOwn: true });
    }
    io.started();
    return program.ccall('main', 'number', [], [], { async: true });
  });
}

// The graph the program accepted, from its tables: { nodeCount, cost(x, y) or null, links: [{ x, y, key, cost }] }.
export function readGraph(program) {
  const noLink = program._arbminim_no_link();
  const nodeCount = program._arbminim_node_count();
  const cost = (x, y) => {
    const c = program._arbminim_link_cost(x, y);
    return c === noLink ? null : c;
  };
  const graph = { nodeCount, cost, links: [] };
  for (let x = 1; x <= nodeCount; x++) {
    for (let y = x + 1; y <= nodeCount; y++) {
      if (cost(x, y) !== null) {
        graph.links.push({ x, y, key: `${x}-${y}`, cost: cost(x, y) });
      }
    }
  }
  return graph;
}

// The program's tables as they stand: per node its nearest tree node, the cost of
// that link (null in the tree or with no link) and its parent; and the total.
function readTables(program, graph) {
  const rows = [null];
  for (let i = 1; i <= graph.nodeCount; i++) {
    const nearest = program._arbminim_nearest_tree_node(i);
    const cost = nearest === 0 ? null : graph.cost(i, nearest);
    rows.push({ nearest, cost, parent: program._arbminim_tree_parent(i) });
  }
  return { rows, total: program._arbminim_total_cost() };
}

// Replays the build the program has just made and gives its steps; none when no tree was built.
// A step: { kind: 'seed', 'select' or 'join', start, pass, selected, joins: [{ node, via, cost, total, pass }],
//   rows, total }.
export function replaySteps(program, graph) {
  const start = program._arbminim_tree_start();
  if (start === 0) {
    return [];
  }
  program._arbminim_step_seed();
  const steps = [{ kind: 'seed', start, pass: 0, joins: [], ...readTables(program, graph) }];
  for (let pass = 1; pass < graph.nodeCount; pass++) {
    const joins = steps.at(-1).joins;
    const selected = program._arbminim_step_select();
    steps.push({ kind: 'select', start, pass, selected, joins, ...readTables(program, graph) });
    if (selected === 0) {
      break;
    }
    program._arbminim_step_join(selected);
    const tables = readTables(program, graph);
    const join = { node: selected, via: tables.rows[selected].parent, total: tables.total, pass };
    join.cost = graph.cost(join.node, join.via);
    steps.push({ kind: 'join', start, pass, selected, joins: [...joins, join], ...tables });
  }
  return steps;
}
