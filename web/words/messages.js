// The program's own lines, as it prints them, in Romanian whatever the page's language:
// the result's, and the start of each message, which each language's `messages` explains.

export const RESULT = {
  cost: 'costul este ',
  tree: 'arborele de cost minimal ',
  unreached: 'graful nu este conex; noduri neatinse',
};

// `key` is the page's name for a message (body's data-messages, the key's data-message).
export const MESSAGES = [
  { key: 'ok', printed: 'ok' },
  { key: 'error!!', printed: 'error!!' },
  { key: 'graf respins', printed: 'graf respins' },
  { key: 'nod de inceput invalid', printed: 'nod de inceput invalid' },
  { key: 'nu s-a primit', printed: 'nu s-a primit niciun nod de inceput valid' },
  { key: 'graful nu este conex', printed: RESULT.unreached },
];

// Whether a line of the screen is the result's first: the unreached nodes, when some are, or the cost.
export const isResultLine = (line) => line.startsWith(RESULT.cost) || line.startsWith(RESULT.unreached);
