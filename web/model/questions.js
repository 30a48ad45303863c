// The questions that hold the step, as plain data: a guess of the next join (#predict)
// and the table after a join (#fill-table), each asked once at its step, until Show the
// answer ends the run's questions.
import { asksAt } from './judge.js';
import { tableAskedAt } from './table_fill.js';

// The question asked at step index and not yet answered: 'guess', 'table' or null.
function questionAt(state, index) {
  const { steps } = state.run;
  if (state.modes.predict && asksAt(steps, index) && !state.guess.answered.has(index)) {
    return 'guess';
  }
  if (state.modes.fill && tableAskedAt(steps, index) && !state.table.answered.has(index)) {
    return 'table';
  }
  return null;
}

// The step that nothing may pass while a question is open there: the first step, from
// the step shown on, at which a guess or a table is asked and not yet answered; Infinity
// when none is open (questions over, no mode ticked, or no steps).
export function heldAt(state) {
  if (!state.run || state.questionsOver) {
    return Infinity;
  }
  for (let index = state.step; index < state.run.steps.length; index++) {
    if (questionAt(state, index)) {
      return index;
    }
  }
  return Infinity;
}

// The question open at the step shown, 'guess' or 'table', or null; none while the box's preview is shown.
export function openQuestion(state) {
  return !state.preview && heldAt(state) === state.step ? questionAt(state, state.step) : null;
}
