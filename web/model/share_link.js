// The page's links that carry a graph: the fragment after # holds the graph's bytes
// exactly (base64url), with the start node, the step shown, the boxes that hide the
// answer, ask for each join and ask for the table (a link without that field leaves it
// unticked), an exercise's seed, and whether the nodes are named by letters (a link
// without it names them by numbers). The bytes come last with their
// count before them, so that a link cut short is seen to be damaged.

// The most bytes of text a link carries.
export const LINK_LIMIT = 8192;

function base64url(bytes) {
  const binary = Array.from(bytes, (byte) => String.fromCharCode(byte)).join('');
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function bytesOf(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (character) => character.charCodeAt(0));
}

// The fragment, without its #, for { bytes, start, step, hide, predict, fill, seed, naming };
// start and seed may be absent.
export function shareFragment({ bytes, start, step, hide, predict, fill, seed, naming }) {
  const fields = [['arbminim', '1']];
  if (start) {
    fields.push(['s', start]);
  }
  fields.push(['t', step], ['h', hide ? 1 : 0], ['p', predict ? 1 : 0], ['f', fill ? 1 : 0]);
  if (seed !== undefined) {
    fields.push(['x', seed]);
  }
  if (naming === 'letters') {
    fields.push(['l', 1]);
  }
  fields.push(['n', bytes.length], ['g', base64url(bytes)]);
  return fields.map(([key, value]) => `${key}=${value}`).join('&');
}

// What a location's hash says: null when it has no fragment; { problem: 'foreign' } when
// it is not one of this page's links, { problem: 'damaged' } when it is one that cannot
// be read; else { bytes, start, step, hide, predict, seed, naming }, start, step and seed null
// when absent, bytes null for a link that carries only an exercise's seed.
export function readFragment(hash) {
  const text = hash.replace(/^#/, '');
  if (text === '') {
    return null;
  }
  const fields = new URLSearchParams(text);
  if (!fields.has('arbminim')) {
    return { problem: 'foreign' };
  }
  const number = (key) => (fields.has(key) && /^\d{1,10}$/.test(fields.get(key)) ? Number(fields.get(key)) : null);
  const flag = (key) => fields.get(key) ?? '0';
  const read = {
    start: number('s'),
    step: number('t'),
    hide: flag('h') === '1',
    predict: flag('p') === '1',
    fill: flag('f') === '1',
    seed: number('x'),
    naming: flag('l') === '1' ? 'letters' : 'numbers',
    bytes: null,
  };
  const wellFormed =
    fields.get('arbminim') === '1' &&
    ['s', 't', 'x', 'n'].every((key) => !fields.has(key) || number(key) !== null) &&
    ['h', 'p', 'f', 'l'].every((key) => ['0', '1'].includes(flag(key)));
  if (!wellFormed) {
    return { problem: 'damaged' };
  }
  if (fields.has('g') || fields.has('n')) {
    try {
      read.bytes = bytesOf(fields.get('g') ?? '');
    } catch {
      return { problem: 'damaged' };
    }
    if (read.bytes.length !== number('n') || read.bytes.length > LINK_LIMIT) {
      return { problem: 'damaged' };
    }
  } else if (read.seed === null) {
    return { problem: 'damaged' };
  }
  return read;
}
