// #node-names, the setting of how the page names the nodes, and the state's naming; a
// link's run may ask for letters. While letters are chosen, #node-key under the terminal
// gives each letter's number, as the program reads and prints the nodes, and the key to
// the program's words gives the letters beside the numbers of its example.
import { shownOf } from '../model/state.js';
import { nodeName, useNaming, words } from '../words/words.js';

export function nodeNames(page) {
  const write = page.writer('naming');
  const choice = document.getElementById('node-names');
  const key = document.getElementById('node-key');
  const example = document.querySelector('[data-word="termExample"]');
  const choose = (naming) => {
    useNaming(naming);
    choice.value = naming;
    write({ naming });
  };
  choice.addEventListener('change', () => choose(choice.value));
  return {
    update(state, changed) {
      const asked = state.run?.request.naming;
      if (changed.has('run') && asked && asked !== state.naming) {
        choose(asked);
      }
      if (changed.has('language') || changed.has('naming')) {
        example.textContent = state.naming === 'letters' ? words.naming.treeExample : words.texts.termExample;
      }
      const n = state.run ? (shownOf(state).graph?.nodeCount ?? 0) : 0;
      const pairs = [];
      for (let i = 1; state.naming === 'letters' && i <= n; i++) {
        // Each pair kept on one line.
        pairs.push(`${nodeName(i)}\u00a0=\u00a0${i}`);
      }
      const text = pairs.length > 0 ? words.naming.key(pairs) : '';
      if (key.textContent !== text) {
        key.textContent = text;
        key.hidden = text === '';
      }
    },
  };
}
