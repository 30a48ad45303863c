// #present: the page for a hall, the state's present. The drawing, the table and the
// step's sentence share the screen's width with the question, the terminal shows its last
// lines, and the rest is put away until the mode is left. Wherever the focus is, the
// terminal too, the keys a presentation clicker sends move through the steps, and B or .
// blanks the screen until pressed again; Escape leaves the mode.
import { shownOf } from '../model/state.js';

const MOVES = {
  PageDown: 'step-forward',
  ' ': 'step-forward',
  ArrowRight: 'step-forward',
  PageUp: 'step-back',
  ArrowLeft: 'step-back',
};
const BLANKING = ['b', 'B', '.'];
// The keys taken while the focus is in a question's field (a text field, or a box of the
// table), so that the rest are typed there, Space ticking the box.
const WHILE_TYPING = ['PageDown', 'PageUp', 'Escape'];

export function present(page) {
  const write = page.writer('present');
  const button = document.getElementById('present');
  let scrolled = null;
  const presenting = () => page.state.present.on;
  // The mode is laid out once the state says so, before the page scrolls.
  const set = (on) => {
    if (on) {
      scrolled = [window.scrollX, window.scrollY];
      write({ present: { on: true, blank: false } });
      window.scrollTo(0, 0);
    } else {
      write({ present: { on: false, blank: false } });
      window.scrollTo(...scrolled);
    }
  };
  button.addEventListener('click', () => set(!presenting()));
  // Taken before any control sees them, so that Space on a focused button steps and clicks nothing.
  document.addEventListener(
    'keydown',
    (event) => {
      if (!presenting() || event.altKey || event.ctrlKey || event.metaKey) {
        return;
      }
      if (
        document.activeElement?.matches('input[type="text"], #prim-table input') &&
        !WHILE_TYPING.includes(event.key)
      ) {
        return;
      }
      const blank = page.state.present.blank;
      if (BLANKING.includes(event.key)) {
        write({ present: { on: true, blank: !blank } });
      } else if (event.key === 'Escape') {
        set(false);
      } else if (MOVES[event.key]) {
        // A blank screen hides the step: it stays as it is until the screen is shown again.
        if (!blank) {
          page.actions.move(MOVES[event.key]);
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
    update(state) {
      // Enabled once there are steps to show, and while on, so that the mode can always be left.
      button.disabled = !state.present.on && shownOf(state).steps.length === 0;
      button.setAttribute('aria-pressed', String(state.present.on));
    },
  };
}
