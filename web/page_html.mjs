// Writes the page's index.html with its fixed texts in English (words/en.js), so that the
// page is laid out in its words before its script runs: each element that names a word
// in data-word gets it as its text, in data-word-label as aria-label, in data-word-title
// as its title. The script sets them again in the language chosen.
// Usage: node web/page_html.mjs INPUT OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';

import en from './words/en.js';

const [input, output] = process.argv.slice(2);
const escaped = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const word = (key) => {
  if (typeof en.texts[key] !== 'string') {
    throw new Error(`${input} asks for the word ${key}, which words/en.js's texts do not hold`);
  }
  return escaped(en.texts[key]);
};
const html = readFileSync(input, 'utf8')
  .replace(/<(\w+)([^>]*)>/g, (tag, name, attributes) => {
    const label = /\sdata-word-label="(\w+)"/.exec(attributes);
    const title = /\sdata-word-title="(\w+)"/.exec(attributes);
    const more = (label ? ` aria-label="${word(label[1])}"` : '') + (title ? ` title="${word(title[1])}"` : '');
    return `<${name}${attributes}${more}>`;
  })
  .replace(
    /(<(\w+)[^>]*\sdata-word="(\w+)"[^>]*>)(<\/\2>)/g,
    (all, open, name, key, close) => open + word(key) + close,
  );
writeFileSync(output, html);
