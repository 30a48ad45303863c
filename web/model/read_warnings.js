// The warnings of a reading of arbminim.txt (program/file_reading.js): what the program
// read otherwise than a student may expect, each with its line, as plain data.
import { fileNode, words } from '../words/words.js';

// A number as read is { value, text, endedBy, split, notDecimal } (see program/file_reading.js).
// The text at which the place after (record, field) starts: from the log, or where reading stopped.
function nextText(log, record, field) {
  const [k, f] = field + 1 < (record === 0 ? 2 : 3) ? [record, field + 1] : [record + 1, 0];
  if (k === log.stopRecord && f === log.stopField) {
    return [k, f, log.stopText];
  }
  const number = k === 0 ? log.counts.numbers[f] : log.records[k - 1]?.numbers[f];
  return number ? [k, f, number.text || String(number.value)] : null;
}

// The warnings of a reading, in the order of the file: [{ kind, line, record, text }].
export function warningsOf(log) {
  const found = [];
  const numbers = (record, line, list) => {
    list.forEach((number, field) => {
      if (number.notDecimal) {
        const text = words.notDecimal(record, field, number.text, number.value, /^[+-]?0[xX]/.test(number.text));
        found.push({ kind: 'not-decimal', line, record, text });
      }
      const next = number.split && nextText(log, record, field);
      if (next) {
        const text = words.split(record, field, number.value, number.endedBy, words.startOf(next[0], next[1]), next[2]);
        found.push({ kind: 'split', line, record, text });
      }
    });
  };
  if (log.counts) {
    numbers(0, log.counts.line, log.counts.numbers);
  }
  const n = log.counts?.numbers[0].value;
  for (const { record, line, numbers: list, effect, replacedBy } of log.records) {
    const [x, y, cost] = list.map((number) => number.value);
    if (effect === 'outside') {
      const nodes = [...new Set([x, y])].filter((node) => node < 1 || node > n);
      found.push({ kind: effect, line, record, text: words.outside(record, nodes, n) });
    } else if (effect === 'self') {
      found.push({ kind: effect, line, record, text: words.self(record, fileNode(x, n), cost) });
    } else if (effect === 'replaced') {
      const text = words.replaced(
        record,
        fileNode(x, n),
        fileNode(y, n),
        cost,
        replacedBy,
        log.records[replacedBy - 1]?.line,
      );
      found.push({ kind: effect, line, record, text });
    } else if (cost === log.noLink) {
      found.push({
        kind: 'no-link',
        line,
        record,
        text: words.noLinkCost(record, fileNode(x, n), fileNode(y, n), cost),
      });
    }
    numbers(record, line, list);
  }
  if (log.stop === 'accepted' && log.stopLine > 0) {
    const m = log.counts.numbers[1].value;
    found.push({ kind: 'passed-over', line: log.stopLine, text: words.passedOver(m, log.stopLine, log.stopText) });
  }
  return found;
}
