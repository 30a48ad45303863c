// #print-passes and #print-worksheet: every step of the build on paper, a block
// .pass-sheet for each, with its drawing, its table and its sentence, put in #pass-sheets
// at the page's end, which only the print view shows, until the print is done. On the
// worksheet the cells that each step changes are left empty, to be filled in by hand; each
// node's name stays, as the name of its row. So that the sheet does not answer itself,
// each block there is drawn as the step before left the graph, and says what to do in
// place of the step's sentence.
import { drawingLabel } from './drawing.js';
import { Picture } from './picture.js';
import { shownOf } from '../model/state.js';
import { changedCells, rowCells, stepSentence, stepView } from '../model/steps.js';
import { words } from '../words/words.js';
import { startTable } from './tables.js';

function passSheet(run, index, worksheet) {
  const step = run.steps[index];
  const sheet = document.createElement('section');
  sheet.className = 'pass-sheet';
  sheet.dataset.step = index;
  const heading = document.createElement('h2');
  heading.textContent = words.stepOf(index, run.steps.length);
  const sentence = document.createElement('p');
  sentence.className = 'sheet-sentence';
  if (worksheet) {
    // The first step is the start, which the graph alone does not show.
    sentence.textContent = index === 0 ? words.worksheetStart(step.start) : words.worksheetTask;
  } else {
    sentence.textContent = run.matches ? stepSentence(run.steps, index, run.graph) : words.mismatch;
  }
  const picture = document.createElement('div');
  picture.className = 'sheet-picture';
  sheet.append(heading, sentence, picture);
  // The step before, or the graph with no tree yet before the first.
  const drawn = worksheet ? index - 1 : index;
  new Picture(picture, {}).draw(run.graph, run.places, drawn >= 0 ? stepView(run.steps, drawn) : null, {
    pickable: false,
    label: drawingLabel(run.graph, drawn >= 0 ? run.steps[drawn].joins : []),
  });
  const table = document.createElement('table');
  const rows = startTable(table, words.tableCaption, words.headings);
  const changed = changedCells(run.steps, index);
  for (let i = 1; i < step.rows.length; i++) {
    const tr = rows.insertRow();
    rowCells(step.rows[i], i).forEach((text, c) => {
      const cell = tr.insertCell();
      if (worksheet && c > 0 && changed[i][c]) {
        cell.className = 'to-fill';
      } else {
        cell.textContent = text;
      }
    });
  }
  sheet.append(table);
  return sheet;
}

export function handouts(page) {
  const buttons = { 'print-passes': false, 'print-worksheet': true };
  const remove = () => document.getElementById('pass-sheets')?.remove();
  for (const [id, worksheet] of Object.entries(buttons)) {
    document.getElementById(id).addEventListener('click', () => {
      const run = page.state.run;
      remove();
      const sheets = document.createElement('div');
      sheets.id = 'pass-sheets';
      run.steps.forEach((_, index) => sheets.append(passSheet(run, index, worksheet)));
      document.body.append(sheets);
      window.print();
    });
  }
  window.addEventListener('afterprint', remove);
  return {
    update(state) {
      for (const id of Object.keys(buttons)) {
        document.getElementById(id).disabled = shownOf(state).steps.length === 0;
      }
    },
  };
}
