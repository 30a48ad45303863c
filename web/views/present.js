// #present: the page for a hall, in body's data-present. The drawing, the table and the
// step's sentence share the screen's width, the terminal shows its last lines, and the rest
// is put away until the mode is left. While the focus is outside the terminal the keys a
// presentation clicker sends move through the steps, and B or . blanks the screen
// (body's data-blank) until pressed again; Escape leaves the mode.
import { words } from '../words/words.js';

const body = document.body;
const MOVES = {
  PageDown: 'step-forward',
  ' ': 'step-forward',
  ArrowRight: 'step-forward',
  PageUp: 'step-back',
  ArrowLeft: 'step-back',
};
const BLANKING = ['b', 'B', '.'];

export function present(page) {
  const button = document.getElementById('present');
  let scrolled = null;
  const presenting = () => body.dataset.present === '1';
  // Enabled once there are steps to show, and while on, so that the mode can always be left.
  const enable = () => {
    button.disabled = !presenting() && page.run().steps.length === 0;
  };
  const set = (on) => {
    if (on) {
      scrolled = [window.scrollX, window.scrollY];
      body.dataset.present = '1';
      window.scrollTo(0, 0);
    } else {
      delete body.dataset.present;
      delete body.dataset.blank;
      window.scrollTo(...scrolled);
    }
    button.setAttribute('aria-pressed', String(on));
    enable();
  };
  button.addEventListener('click', () => set(!presenting()));
  // Taken before any control sees them, so that Space on a focused button steps and clicks nothing.
  document.addEventListener(
    'keydown',
    (event) => {
      if (!presenting() || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      if (document.activeElement?.closest('#terminal-box')) {
        return;
      }
      const blank = body.dataset.blank === '1';
      if (BLANKING.includes(event.key)) {
        if (blank) {
          delete body.dataset.blank;
        } else {
          body.dataset.blank = '1';
        }
      } else if (event.key === 'Escape') {
        set(false);
      } else if (MOVES[event.key]) {
        // A blank screen hides the step: it stays as it is until the screen is shown again.
        if (!blank) {
          document.getElementById(MOVES[event.key]).click();
        }
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    },
    true,
  );
  return {
    reset: enable,
    show: enable,
    language() {
      button.textContent = words.presentButton;
      button.title = words.presentTitle;
    },
  };
}
