// The box followed as it is edited: the state's stale and preview, and #stale. While the
// box holds other bytes than the run's, #stale says so, and a moment after the last
// change the box is read by the program's loader (program/file_reading.js), without a
// run: its graph is the preview, drawn with no tree and no node to click, its reading
// shown, until Run. Beyond PREVIEW_BYTES the box is not read until Run.
import { keepPlaces, movedPlaces } from '../model/places.js';
import { arrange } from '../model/layout.js';
import { readFile } from '../program/file_reading.js';
import { words } from '../words/words.js';

// The wait after the last change, and the most bytes read as the box changes: the
// program reads 64 KB in some 10 ms, but the page then lays out a table of 1,000 records.
const PREVIEW_DELAY_MS = 200;
const PREVIEW_BYTES = 20000;

const sameBytes = (a, b) =>
  a === b || (a !== null && b !== null && a.length === b.length && a.every((x, i) => x === b[i]));

// Keeps the nodes where they were while the graph has the same nodes and links.
const placesFor = (graph, before) =>
  before?.graph?.nodeCount === graph.nodeCount &&
  before.graph.links.map((link) => link.key).join() === graph.links.map((link) => link.key).join()
    ? before.places
    : arrange(graph);

// A preview: what shownOf (model/state.js) gives, with no steps.
const previewOf = (bytes, fields) => ({ bytes, steps: [], step: 0, matches: false, preview: true, ...fields });

export function preview(page) {
  const write = page.writer('preview');
  const stale = document.getElementById('stale');
  const textArea = document.getElementById('arbminim-txt');
  let timer = null;

  // edited: the text was just edited, which lets a loaded file's bytes go.
  const look = (edited) => {
    const { state } = page;
    const bytes = edited && page.boxBytes() ? new TextEncoder().encode(textArea.value) : page.boxBytes();
    clearTimeout(timer);
    const isStale = !sameBytes(bytes, state.run.bytes);
    if (isStale) {
      timer = setTimeout(() => follow(state.run, bytes), PREVIEW_DELAY_MS);
      write({ stale: true });
    } else {
      write({ stale: false, preview: null });
    }
  };

  const follow = (run, bytes) => {
    const { state } = page;
    if (state.run !== run) {
      return;
    }
    if (bytes && bytes.length > PREVIEW_BYTES) {
      const empty = { nodeCount: 0, links: [], cost: () => null };
      write({ preview: previewOf(bytes, { graph: empty, places: null, reading: null, tooBig: bytes.length }) });
      return;
    }
    readFile(bytes).then((reading) => {
      if (state.run === run && state.stale) {
        const places = placesFor(reading.graph, state.preview ?? run);
        write({ preview: previewOf(bytes, { graph: reading.graph, places, reading }) });
      }
    });
  };

  textArea.addEventListener('input', () => look(true));
  // A paste too big for the box leaves it empty and its bytes aside, with no input event.
  textArea.addEventListener('paste', () => setTimeout(look));
  document.getElementById('no-file').addEventListener('change', () => look(false));
  page.actions.movePreviewNode = (node, point) => {
    const { preview: shown } = page.state;
    const places = movedPlaces(shown.places, node, point);
    keepPlaces(shown.bytes, places);
    write({ preview: { ...shown, places } });
  };

  return {
    update(state, changed) {
      if (changed.has('run')) {
        clearTimeout(timer);
        if (state.stale || state.preview) {
          write({ stale: false, preview: null });
        }
      }
      if (['stale', 'preview', 'language'].some((name) => changed.has(name))) {
        stale.hidden = !state.stale;
        stale.textContent = state.preview?.tooBig ? words.previewTooBig(state.preview.tooBig) : words.stale;
      }
    },
  };
}
