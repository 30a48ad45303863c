// Bundles the page's modules, from web/page.js, into one classic script, minified,
// so that the page also opens from disk, where a browser refuses module scripts.
// The module 'examples' is the example graphs, by file name, written as JSON; the
// module 'tree-source' is the builder's functions as src/tree.cpp writes them; the module
// 'page-version' is the project's version, as the top CMakeLists.txt gives it.
// Usage: node web/bundle.mjs OUTPUT EXAMPLE_FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { rollup } from 'rollup';
import { minify } from 'terser';

const [output, ...exampleFiles] = process.argv.slice(2);
const examples = Object.fromEntries(exampleFiles.map((file) => [path.basename(file), readFileSync(file, 'utf8')]));

// Each function the page shows: its name, the number of its first line, its lines, from
// the line that names it to the closing brace at the start of a line, and the lines that
// each kind of step runs, by their number in the function, found by their text: the seed's
// loop that points every node at the start; the select's comparison, and the lines that
// take the node it chose; the join; and the re-point, at a join that re-points a node.
const RAN_LINES = {
  seed_tree: {
    seed: ['for (std::int32_t i = 1; i <= node_count; ++i) {', 'if (i != start) {', 'nearest_tree_node[i] = start;'],
  },
  select_nearest: {
    select: ['if (nearest != 0 && cost_matrix[i][nearest] < cheapest) {'],
    chosen: ['cheapest = cost_matrix[i][nearest];', 'chosen = i;', 'node = chosen;'],
  },
  join_tree: {
    join: ['parent[node] = nearest_tree_node[node];', 'total_cost += last_link_cost;', 'nearest_tree_node[node] = 0;'],
  },
  update_nearest: {
    join: ['if (nearest != 0 && cost_matrix[i][new_node] < cost_matrix[i][nearest]) {'],
    repoint: ['nearest_tree_node[i] = new_node;'],
  },
};
const treeLines = readFileSync(new URL('../src/tree.cpp', import.meta.url), 'utf8').split('\n');
const treeSource = Object.entries(RAN_LINES).map(([name, kinds]) => {
  const first = treeLines.findIndex((line) => new RegExp(`^\\w.*\\b${name}\\(`).test(line));
  const last = treeLines.indexOf('}', first);
  if (first < 0 || last < 0) {
    throw new Error(`src/tree.cpp has no function ${name}`);
  }
  const lines = treeLines.slice(first, last + 1);
  const ran = Object.fromEntries(
    Object.entries(kinds).map(([kind, texts]) => [
      kind,
      texts.map((text) => {
        const found = lines.filter((line) => line.trim() === text);
        if (found.length !== 1) {
          throw new Error(`${name} in src/tree.cpp has ${found.length} lines "${text}", where one is looked for`);
        }
        return lines.indexOf(found[0]);
      }),
    ]),
  );
  return { name, line: first + 1, text: lines.join('\n'), ran };
});
const version = /^project\(arbminim VERSION (\S+)/m.exec(
  readFileSync(new URL('../CMakeLists.txt', import.meta.url), 'utf8'),
);
if (!version) {
  throw new Error('CMakeLists.txt gives no version of arbminim');
}
const modules = {
  'page-version': `export default ${JSON.stringify(version[1])};`,
  examples: `export default ${JSON.stringify(examples)};`,
  'tree-source': `export default ${JSON.stringify(treeSource)};`,
};

const bundle = await rollup({
  input: new URL('page.js', import.meta.url).pathname,
  plugins: [
    {
      name: 'built-modules',
      resolveId: (id) => (Object.hasOwn(modules, id) ? id : null),
      load: (id) => modules[id] ?? null,
    },
  ],
});
const { output: chunks } = await bundle.generate({ format: 'iife' });
const { code } = await minify(chunks[0].code, { compress: { passes: 2 }, mangle: true });
writeFileSync(output, code);
