// How the page's words name a node. Every sentence of en.js and ro.js that names a node
// takes the node's number, as the program's tables hold it, and writes nodeName(number)
// in its text, never the number itself; a range of nodes is nodeName(1) to nodeName(n).
// useNaming, which the setting #node-names calls before it writes the state's naming,
// picks numbers (the program's own) or letters. The program's terminal, arbminim.txt and
// how it was read stay in numbers, with fileNode giving a node of the file its letter beside.
import { LETTERS } from '../model/node_names.js';

export let naming = 'numbers';

// chosen: 'numbers' or 'letters'.
export function useNaming(chosen) {
  naming = chosen;
}

// A node's name: its number, or with letters A for 1 to S for 19; 0, the program's "no
// node" (the start node's parent), is 0 with numbers and '-' with letters.
export function nodeName(node) {
  return naming === 'letters' ? (node === 0 ? '-' : (LETTERS[node - 1] ?? String(node))) : String(node);
}

// A node as arbminim.txt gives it (text: its number as shown), with its letter beside it
// while letters are chosen and it is one of the graph's n nodes: "1 (A)".
export function fileNode(node, n, text = String(node)) {
  return naming === 'letters' && node >= 1 && node <= Math.min(n, LETTERS.length)
    ? `${text} (${nodeName(node)})`
    : text;
}
