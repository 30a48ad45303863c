// A node's name as a student types it, read back into the program's number, as plain
// data: the page takes a node's number or its letter (A for 1 to S for 19, in either
// case) whichever naming it shows, so that an answer never depends on the setting.

export const LETTERS = 'ABCDEFGHIJKLMNOPQRS';

// The node, 1 to n, that text names; 0 for '0' or '-', the program's "no node" (the start
// node's parent in a parent list); undefined for anything else. Blanks around it are ignored.
export function readNodeName(text, n) {
  const typed = text.trim().toUpperCase();
  const node =
    typed === '-'
      ? 0
      : /^\+?\d+$/.test(typed)
        ? Number(typed)
        : /^[A-S]$/.test(typed)
          ? LETTERS.indexOf(typed) + 1
          : NaN;
  return node <= n ? node : undefined;
}
