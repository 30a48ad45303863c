// What the views' tables share: a table started with its caption and headings, a row
// of cells, and a cell's text, class and data set only where they differ, so that a
// step re-lays out only what it changed.

// Empties a table and gives it its caption and a row of column headings; gives its body.
export function startTable(table, caption, headings) {
  table.textContent = '';
  table.createCaption().textContent = caption;
  const head = table.createTHead().insertRow();
  for (const heading of headings) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = heading;
    head.appendChild(cell);
  }
  return table.createTBody();
}

// A row of cells of the tag, each with its text; gives the row.
export function cellsRow(parent, tag, texts) {
  const row = parent.insertRow();
  for (const text of texts) {
    const cell = document.createElement(tag);
    cell.textContent = text;
    row.appendChild(cell);
  }
  return row;
}

export function setCell(element, text, className) {
  if (element.textContent !== text) {
    element.textContent = text;
  }
  if (element.className !== className) {
    element.className = className;
  }
}

// A null value removes the key.
export function setData(element, key, value) {
  if (value === null || value === undefined) {
    delete element.dataset[key];
  } else if (element.dataset[key] !== String(value)) {
    element.dataset[key] = value;
  }
}
