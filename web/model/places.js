// Where the nodes of a graph are drawn: the layout's places (layout.js), and those of the
// last few graphs drawn, by their bytes, so that a dragged node stays where it was put.
import { arrange } from './layout.js';

// The latest last, each key a hash of the bytes.
const KEPT_PLACES = 8;
const placesByBytes = new Map();

function bytesKey(bytes) {
  let a = 0x811c9dc5;
  let b = 0x9e3779b9;
  for (const byte of bytes) {
    a = Math.imul(a ^ byte, 0x01000193);
    b = Math.imul(b ^ byte, 0x5bd1e995) ^ (b >>> 15);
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
