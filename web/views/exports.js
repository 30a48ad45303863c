// The export buttons (see page.js): the picture as SVG or PNG, the steps as
// Markdown, the graph's bytes as arbminim.txt. Each is disabled while it has
// nothing to give.
import { stepsMarkdown } from '../model/steps.js';
import { words } from '../words/words.js';

function download(name, address) {
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  link.click();
}

function textAddress(type, text) {
  return `data:${type};charset=utf-8,${encodeURIComponent(text)}`;
}

export function exports(page) {
  const button = (id) => document.getElementById(id);
  const fileName = (extension) => {
    const run = page.run();
    return run.steps.length > 0 ? `arbminim-step-${run.step}.${extension}` : `arbminim-graph.${extension}`;
  };
  button('export-svg').addEventListener('click', () => {
    download(fileName('svg'), textAddress('image/svg+xml', page.picture.svgText()));
  });
  button('export-png').addEventListener('click', () => {
    page.picture.png((address) => download(fileName('png'), address));
  });
  button('export-steps').addEventListener('click', () => {
    // With the answer hidden, the steps so far.
    const run = page.run();
    const steps = run.answer === 'hidden' ? run.steps.slice(0, run.step + 1) : run.steps;
    download('arbminim-steps.md', textAddress('text/markdown', stepsMarkdown(steps)));
  });
  button('export-graph').addEventListener('click', () => {
    const binary = Array.from(page.run().bytes, (byte) => String.fromCharCode(byte)).join('');
    download('arbminim.txt', `data:application/octet-stream;base64,${btoa(binary)}`);
  });
  const enable = (run) => {
    const drawn = run.graph?.nodeCount > 0;
    button('export-svg').disabled = !drawn;
    button('export-png').disabled = !drawn;
    button('export-steps').disabled = run.steps.length === 0;
    button('export-graph').disabled = !run.bytes;
  };
  return {
    reset: enable,
    show: enable,
    language() {
      for (const [id, label] of Object.entries(words.exports)) {
        button(id).textContent = label;
      }
    },
  };
}
