// Bundles the page's modules, from web/page.js, into one classic script, minified,
// so that the page also opens from disk, where a browser refuses module scripts.
// The module 'examples' is the example graphs, by file name, written as JSON; the
// module 'tree-source' is the builder's functions as src/tree.cpp writes them.
// Usage: node web/bundle.mjs OUTPUT EXAMPLE_FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { rollup } from 'rollup';
import { minify } from 'terser';

const [output, ...exampleFiles] = process.argv.slice(2);
const examples = Object.fromEntries(exampleFiles.map((file) => [path.basename(file), readFileSync(file, 'utf8')]));

// Each function the page shows: its name, the number of its first line, and its lines, from
// the line that names it to the closing brace at the start of a line.
const TREE_FUNCTIONS = ['seed_tree', 'select_nearest', 'join_tree', 'update_nearest'];
const treeLines = readFileSync(new URL('../src/tree.cpp', import.meta.url), 'utf8').split('\n');
const treeSource = TREE_FUNCTIONS.map((name) => {
  const first = treeLines.findIndex((line) => new RegExp(`^\\w.*\\b${name}\\(`).test(line));
  const last = treeLines.indexOf('}', first);
  if (first < 0 || last < 0) {
    throw new Error(`src/tree.cpp has no function ${name}`);
  }
  return { name, line: first + 1, text: treeLines.slice(first, last + 1).join('\n') };
});
const modules = {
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
