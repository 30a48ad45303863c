// body's data attributes, the hooks that the style sheet and the tests read, all written
// here from the state: data-state, data-exit-status, data-waits-for, data-messages,
// data-step-check, data-answer, data-answer-example, data-verdict, data-asking ('guess' or
// 'table' while one is asked), data-seed, data-stale, data-step, data-steps,
// data-step-kind, data-selected, data-present, data-blank, data-naming, data-modes (the
// question modes ticked: 'predict', 'fill') and data-source-beside.
import { openQuestion } from '../model/questions.js';
import { setData } from './tables.js';

export function hooks() {
  const body = document.body;
  // The example the page opens with, whose tree the key to the program's words gives from node 1.
  const example = document.getElementById('arbminim-txt').defaultValue;
  let exampleOf = null;
  return {
    update(state) {
      const { run } = state;
      if (!run) {
        return;
      }
      if (exampleOf?.run !== run) {
        exampleOf = { run, is: run.bytes !== null && new TextDecoder().decode(run.bytes) === example };
      }
      const hasSteps = run.steps.length > 0;
      const step = hasSteps ? run.steps[state.step] : null;
      const hooks = {
        state: run.ended ? 'ended' : 'running',
        exitStatus: run.ended ? run.exitStatus : null,
        waitsFor: run.status.waitsFor,
        messages: run.messages.map((message) => message.key).join(','),
        stepCheck: hasSteps ? (run.matches ? 'agrees' : 'differs') : null,
        answer: state.answer,
        answerExample: exampleOf.is ? '' : null,
        verdict: state.guess.verdict,
        asking: openQuestion(state),
        seed: run.request.seed,
        stale: state.stale ? '' : null,
        step: hasSteps ? state.step : null,
        steps: hasSteps ? run.steps.length : null,
        stepKind: step?.kind,
        selected: step?.kind === 'select' ? step.selected : null,
        present: state.present.on ? '1' : null,
        blank: state.present.blank ? '1' : null,
        naming: state.naming,
        modes: ['predict', 'fill'].filter((mode) => state.modes[mode]).join(' ') || null,
        sourceBeside: state.sourceBeside ? '' : null,
      };
      for (const [key, value] of Object.entries(hooks)) {
        setData(body, key, value);
      }
    },
  };
}
