// What a terminal's line discipline gives the program, as an xterm.js add-on for
// one run (terminal.loadAddon; dispose() when the run ends): typed lines echoed and
// edited before the program reads them, Ctrl-D and Ctrl-C, and one unechoed key for
// the final wait. The program reads through read() and awaitKey() (see
// src/terminal_web.js); its output comes in through output().

const TAB_STOP = 8;
const BLANKS = ' \t';

export class LineDiscipline {
  // onInterrupt: called when Ctrl-C ends the run.
  constructor(onInterrupt) {
    this.onInterrupt = onInterrupt;
    // Lines ended with Enter or Ctrl-D, not read yet from index `unread` on (shift() costs seconds
    // for a paste of many lines); an empty one is the end of input.
    this.lines = [];
    this.unread = 0;
    // The line being typed, a character a place, the cells each one's echo took, their sum, and the
    // column the line started at, once known (after output, the screen's).
    this.characters = [];
    this.cells = [];
    this.width = 0;
    this.startColumn = null;
    // Output not yet written: a write per byte took seconds for a big answer.
    this.pendingOutput = [];
    this.pendingRead = null;
    this.pendingKey = null;
  }

  activate(term) {
    this.term = term;
    this.listener = term.onData((data) => this.typed(data));
  }

  // Stops listening: the run has ended, and keys do nothing any more, nor does later output.
  dispose() {
    this.flushOutput();
    this.listener.dispose();
    this.pendingRead = this.pendingKey = null;
    this.detached = true;
  }

  // One byte of the program's standard output; a line end moves to the next line's start, as ONLCR does.
  output(byte) {
    if (this.detached) {
      return;
    }
    if (this.pendingOutput.length === 0) {
      queueMicrotask(() => this.flushOutput());
    }
    if (byte === 10) {
      this.pendingOutput.push(13);
    }
    this.pendingOutput.push(byte);
    this.startColumn = null;
  }

  flushOutput() {
    if (this.pendingOutput.length > 0) {
      this.term.write(Uint8Array.from(this.pendingOutput));
      this.pendingOutput = [];
    }
  }

  read(capacity, deliver) {
    this.pendingRead = { capacity, deliver };
    this.serveRead();
  }

  // Input typed ahead counts as the key, as on a terminal switched to key mode.
  awaitKey(done) {
    if (this.unread < this.lines.length || this.characters.length > 0) {
      done();
    } else {
      this.pendingKey = done;
    }
  }

  serveRead() {
    if (!this.pendingRead || this.unread === this.lines.length) {
      return;
    }
    const { capacity, deliver } = this.pendingRead;
    this.pendingRead = null;
    const line = this.lines[this.unread];
    const part = line.subarray(0, capacity);
    if (part.length < line.length) {
      this.lines[this.unread] = line.subarray(capacity);
    } else if (++this.unread === this.lines.length) {
      this.lines = [];
      this.unread = 0;
    }
    deliver(part);
  }

  // Everything xterm.js sends for keys and pastes: one key in key mode, else typed text,
  // character by character, echoed in one write.
  typed(data) {
    if (this.pendingKey) {
      const done = this.pendingKey;
      this.pendingKey = null;
      done();
      return;
    }
    this.flushOutput();
    this.echo = '';
    for (const character of data) {
      if (this.edit(character)) {
        this.term.write(this.echo);
        this.onInterrupt();
        return;
      }
    }
    this.term.write(this.echo);
    this.serveRead();
  }

  // Applies one typed character; true when it ended the run.
  edit(character) {
    const code = character.codePointAt(0);
    if (character === '\r' || character === '\n') {
      this.echo += '\r\n';
      this.endLine('\n');
    } else if (code === 4) {
      // Ctrl-D: the line so far goes to the program without a line end; on an empty line, the end of input.
      this.endLine('');
    } else if (code === 3) {
      // Ctrl-C: as SIGINT, which drops the input not read yet and ends the program.
      this.echo += '^C';
      this.lines = [];
      this.unread = 0;
      return true;
    } else if (code === 0x7f || code === 8) {
      this.erase(this.characters.length - 1);
    } else if (code === 0x15) {
      this.erase(0);
    } else if (code === 0x17) {
      this.erase(this.wordStart());
    } else {
      this.append(character, code);
    }
    return false;
  }

  // Echoes a character as a terminal shows it: a tab as blanks to the next tab stop,
  // another control character as ^ and a letter; it stays in the line as it is.
  append(character, code) {
    if (this.startColumn === null) {
      this.startColumn = this.term.buffer.active.cursorX - this.width;
    }
    let shown = character;
    if (code === 9) {
      const column = (this.startColumn + this.width) % this.term.cols;
      shown = ' '.repeat(TAB_STOP - (column % TAB_STOP));
    } else if (code < 0x20) {
      shown = '^' + String.fromCharCode(code + 64);
    }
    this.characters.push(character);
    // The cells xterm.js itself gives the text (2 for a wide character, 1 for one outside the BMP that is
    // not), from its own Unicode tables: xterm.js has no public call for them, so this is its core's.
    const cells = this.term._core.unicodeService.getStringCellWidth(shown);
    this.cells.push(cells);
    this.width += cells;
    this.echo += shown;
  }

  // Where the word before the cursor begins, the blanks after it erased with it.
  wordStart() {
    let at = this.characters.length;
    while (at > 0 && BLANKS.includes(this.characters[at - 1])) {
      at--;
    }
    while (at > 0 && !BLANKS.includes(this.characters[at - 1])) {
      at--;
    }
    return at;
  }

  // Erases the characters from index `from` to the end of the line (none from -1), each by its cells.
  erase(from) {
    const width = this.cells.splice(from).reduce((sum, cells) => sum + cells, 0);
    this.width -= width;
    this.characters.splice(from);
    this.echo += '\b'.repeat(width) + ' '.repeat(width) + '\b'.repeat(width);
  }

  // Ends the line being typed; after Enter's echo the next starts at the left edge.
  endLine(ending) {
    this.lines.push(new TextEncoder().encode(this.characters.join('') + ending));
    this.characters = [];
    this.cells = [];
    if (ending !== '') {
      this.startColumn = 0;
    } else if (this.startColumn !== null) {
      this.startColumn += this.width;
    }
    this.width = 0;
  }
}
