// Bundles the page's modules, from web/page.js, into one classic script, minified,
// so that the page also opens from disk, where a browser refuses module scripts.
// The module 'examples' is the example graphs, by file name, written as JSON.
// Usage: node web/bundle.mjs OUTPUT EXAMPLE_FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { rollup } from 'rollup';
import { minify } from 'terser';

const [output, ...exampleFiles] = process.argv.slice(2);
const examples = Object.fromEntries(exampleFiles.map((file) => [path.basename(file), readFileSync(file, 'utf8')]));

const bundle = await rollup({
  input: new URL('page.js', import.meta.url).pathname,
  plugins: [
    {
      name: 'examples',
      resolveId: (id) => (id === 'examples' ? id : null),
      load: (id) => (id === 'examples' ? `export default ${JSON.stringify(examples)};` : null),
    },
  ],
});
const { output: chunks } = await bundle.generate({ format: 'iife' });
const { code } = await minify(chunks[0].code, { compress: { passes: 2 }, mangle: true });
writeFileSync(output, code);
