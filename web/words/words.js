// The page's words: a module for each language (en.js, ro.js), and `words`, the one in
// use, which page.js alone sets as the state's language changes; and how they name a
// node (naming.js), which the setting #node-names alone sets. A word that names a node
// takes the node's number and writes `${nodeName(node)}` (imported from './naming.js'),
// never `${node}`; so do the tables' cells (model/steps.js's rowCells) and the drawing; a
// node typed by a student is read back with model/node_names.js's readNodeName.
import en from './en.js';
import ro from './ro.js';

export { fileNode, naming, nodeName, useNaming } from './naming.js';

export const LANGUAGES = { en, ro };

export let words = en;

// language: 'en' or 'ro'.
export function useLanguage(language) {
  words = LANGUAGES[language];
}
