// The box followed as it is edited (see page.js for views): while it holds other
// bytes than the run shown, that run's steps and sentence are set aside, #stale
// says so, and a moment after the last change the box is read by the program's
// loader (reading.js), without a run: its graph is drawn as a preview, with no tree
// and no node to click, and its reading shown. Beyond PREVIEW_BYTES the box is
// not read until Run.
import { arrange } from '../model/layout.js';
import { readFile } from '../program/file_reading.js';
import { words } from '../words/words.js';

// The wait after the last change, and the most bytes read as the box changes: the
// program reads 64 KB in some 10 ms, but the page then lays out a table of 1,000 records.
const PREVIEW_DELAY_MS = 200;
const PREVIEW_BYTES = 20000;

const sameBytes = (a, b) =>
  a === b || (a !== null && b !== null && a.length === b.length && a.every((x, i) => x === b[i]));

export function preview(page) {
  const stale = document.getElementById('stale');
  const textArea = document.getElementById('arbminim-txt');
  let timer = null;

  // Keeps the nodes where they were while the graph has the same nodes and links.
  const placesFor = (graph, before) =>
    before?.graph?.nodeCount === graph.nodeCount &&
    before.graph.links.map((link) => link.key).join() === graph.links.map((link) => link.key).join()
      ? before.places
      : arrange(graph);

  const sayStale = (run) => {
    stale.textContent = run.preview?.tooBig ? words.previewTooBig(run.preview.tooBig) : words.stale;
  };

  // edited: the text was just edited, which lets a loaded file's bytes go.
  const look = (edited) => {
    const run = page.run();
    const bytes = edited && page.boxBytes() ? new TextEncoder().encode(textArea.value) : page.boxBytes();
    clearTimeout(timer);
    run.stale = !sameBytes(bytes, run.bytes);
    stale.hidden = !run.stale;
    if (run.stale) {
      document.body.dataset.stale = '';
      timer = setTimeout(() => follow(run, bytes), PREVIEW_DELAY_MS);
    } else {
      delete document.body.dataset.stale;
      run.preview = null;
      page.show(run);
    }
    sayStale(run);
  };

  const follow = (run, bytes) => {
    if (page.run() !== run) {
      return;
    }
    const empty = { nodeCount: 0, links: [], cost: () => null };
    const shown = { steps: [], step: 0, asking: false, bytes };
    if (bytes && bytes.length > PREVIEW_BYTES) {
      run.preview = { ...shown, graph: empty, places: null, tooBig: bytes.length };
      sayStale(run);
      page.show(run);
      return;
    }
    readFile(bytes).then((reading) => {
      if (page.run() === run && run.stale) {
        const places = placesFor(reading.graph, run.preview ?? run);
        run.preview = { ...shown, graph: reading.graph, places, fileRead: reading };
        sayStale(run);
        page.show(run);
      }
    });
  };

  textArea.addEventListener('input', () => look(true));
  // A paste too big for the box leaves it empty and its bytes aside, with no input event.
  textArea.addEventListener('paste', () => setTimeout(look));
  document.getElementById('no-file').addEventListener('change', () => look(false));

  return {
    reset(run) {
      clearTimeout(timer);
      run.stale = false;
      run.preview = null;
      delete document.body.dataset.stale;
    },
    language() {
      const run = page.run();
      if (run) {
        sayStale(run);
      }
    },
  };
}
