// What the run is doing: the status under the terminal, which says what the program waits
// for (for a screen reader too), and the key to each of the program's messages that the
// run has printed so far.
import { MESSAGES } from '../words/messages.js';
import { words } from '../words/words.js';

// The status's words for run.status.say.
const SAID = {
  starting: () => words.starting,
  running: () => words.running,
  prompt: (run) => words.prompt(run.graph.nodeCount),
  key: () => words.key,
  ended: (run) => words.ended(run.exitStatus),
};

export function status() {
  const line = document.getElementById('status');
  return {
    update(state, changed) {
      if (state.run && ['status', 'language'].some((name) => changed.has(name))) {
        // Set only when it changes, so that a screen reader does not hear the same words again.
        const said = SAID[state.run.status.say](state.run);
        if (line.textContent !== said) {
          line.textContent = said;
        }
      }
    },
  };
}

export function messageKey() {
  const key = document.getElementById('messages');
  for (const message of MESSAGES) {
    const printed = document.createElement('dt');
    printed.lang = 'ro';
    printed.textContent = message.printed;
    key.append(printed, document.createElement('dd'));
    for (const part of [printed, printed.nextSibling]) {
      part.dataset.message = message.key;
    }
  }
  return {
    update(state, changed) {
      if (changed.has('language')) {
        MESSAGES.forEach((message, i) => {
          key.children[2 * i + 1].textContent = words.messages[message.key];
        });
      }
      if (state.run && ['run', 'messages'].some((name) => changed.has(name))) {
        const shown = new Set(state.run.messages.map((message) => message.key));
        for (const part of key.children) {
          part.classList.toggle('shown', shown.has(part.dataset.message));
        }
      }
    },
  };
}
