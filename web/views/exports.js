// The export buttons: the picture shown as SVG or PNG, the steps as Markdown, the
// graph's bytes as arbminim.txt, each of the graph shown: the run's at its step, or the
// box's preview, named as a graph with no step. Each is disabled while it has nothing
// to give.
import { shownOf } from '../model/state.js';
import { stepsMarkdown } from '../model/steps.js';

export function download(name, address) {
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.click();
}

export function textAddress(type, text) {
  return `data:${type};charset=utf-8,${encodeURIComponent(text)}`;
}

export function exports(page) {
  const button = (id) => document.getElementById(id);
  const fileName = (extension) => {
    const shown = shownOf(page.state);
    return shown.steps.length > 0 ? `arbminim-step-${shown.step}.${extension}` : `arbminim-graph.${extension}`;
  };
  button('export-svg').addEventListener('click', () => {
    download(fileName('svg'), textAddress('image/svg+xml', page.picture.svgText()));
  });
  button('export-png').addEventListener('click', () => {
    page.picture.png((address) => download(fileName('png'), address));
  });
  button('export-steps').addEventListener('click', () => {
    // With the answer hidden, the steps so far.
    const { state } = page;
    const { steps, step } = shownOf(state);
    download(
      'arbminim-steps.md',
      textAddress('text/markdown', stepsMarkdown(state.answer === 'hidden' ? steps.slice(0, step + 1) : steps)),
    );
  });
  button('export-graph').addEventListener('click', () => {
    const binary = Array.from(shownOf(page.state).bytes, (byte) => String.fromCharCode(byte)).join('');
    download('arbminim.txt', `data:application/octet-stream;base64,${btoa(binary)}`);
  });
  return {
    update(state) {
      const shown = shownOf(state);
      const drawn = shown.graph?.nodeCount > 0;
      button('export-svg').disabled = !drawn;
      button('export-png').disabled = !drawn;
      button('export-steps').disabled = shown.steps.length === 0;
      button('export-graph').disabled = !shown.bytes;
    },
  };
}
