// Where the nodes of a graph are drawn: the layout's places (layout.js), and those of the
// last few graphs drawn, by their bytes, so that a dragged node stays where it was put.
import { arrange } from './layout.js';

// The latest last, each key a hash of the bytes.
const KEPT_PLACES = 8;
const placesByBytes = new Map();

// Four bytes a step, as 32-bit words, then the bytes left over: the key of a file of
// 10 MB is made before its prompt, and a byte a step took 110 ms of it.
function bytesKey(bytes) {
  const aligned = bytes.byteOffset % 4 === 0 ? bytes : bytes.slice();
  const words = new Int32Array(aligned.buffer, aligned.byteOffset, aligned.length >> 2);
  let a = 0x811c9dc5;
  let b = 0x9e3779b9;
  for (let i = 0; i < words.length; i++) {
    a = Math.imul(a ^ words[i], 0x01000193);
    b = Math.imul(b ^ words[i], 0x5bd1e995) ^ (b >>> 15);
  }
  for (let i = words.length * 4; i < aligned.length; i++) {
    a = Math.imul(a ^ aligned[i], 0x01000193);
    b = Math.imul(b ^ aligned[i], 0x5bd1e995) ^ (b >>> 15);
  }
  return `${bytes.length} ${a >>> 0} ${b >>> 0}`;
}

// bytes: null for no file, whose graph's places are not kept.
export function keepPlaces(bytes, places) {
  if (!bytes) {
    return;
  }
  const key = bytesKey(bytes);
  placesByBytes.delete(key);
  placesByBytes.set(key, places);
  if (placesByBytes.size > KEPT_PLACES) {
    placesByBytes.delete(placesByBytes.keys().next().value);
  }
}

// The places kept for these bytes, else the layout's.
export function placesOf(graph, bytes) {
  const places = (bytes && placesByBytes.get(bytesKey(bytes))) || arrange(graph);
  keepPlaces(bytes, places);
  return places;
}

// The places with one node moved to a point.
export function movedPlaces(places, node, point) {
  const place = [...places.place];
  place[node] = point;
  return { size: places.size, place };
}
