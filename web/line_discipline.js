// What a terminal's line discipline gives the program, for the page's terminal:
// typed lines echoed and edited before the program reads them, Ctrl-D and Ctrl-C,
// and one unechoed key for the final wait. The program reads through read() and
// awaitKey() (see src/terminal_web.js); its output comes in through output().
'use strict';

class LineDiscipline {
  // term: the xterm.js Terminal; onInterrupt: called when Ctrl-C ends the run.
  constructor(term, onInterrupt) {
    this.term = term;
    this.onInterrupt = onInterrupt;
    // Lines ended with Enter or Ctrl-D and not read yet; an empty one is the end of input.
    this.lines = [];
    // The line being typed, as UTF-8 bytes, and the screen cells each of its characters took.
    this.line = [];
    this.cells = [];
    this.pendingRead = null;
    this.pendingKey = null;
    this.listener = term.onData((data) => this.typed(data));
  }

  // Stops listening: the run has ended, and keys do nothing any more, nor does output.
  detach() {
    this.listener.dispose();
    this.pendingRead = this.pendingKey = null;
    this.detached = true;
  }

  // One byte of the program's standard output; a line end moves to the next line's start, as ONLCR does.
  output(byte) {
    if (!this.detached) {
      this.term.write(byte === 10 ? '\r\n' : Uint8Array.of(byte));
    }
  }

  read(capacity, deliver) {
    this.pendingRead = { capacity, deliver };
    this.serveRead();
  }

  // Input typed ahead counts as the key, as on a terminal switched to key mode.
  awaitKey(done) {
    if (this.lines.length > 0 || this.line.length > 0) {
      done();
    } else {
      this.pendingKey = done;
    }
  }

  serveRead() {
    if (!this.pendingRead || this.lines.length === 0) {
      return;
    }
    const { capacity, deliver } = this.pendingRead;
    this.pendingRead = null;
    const line = this.lines[0];
    const part = line.subarray(0, capacity);
    if (part.length === line.length) {
      this.lines.shift();
    } else {
      this.lines[0] = line.subarray(capacity);
    }
    deliver(part);
  }

  // Everything xterm.js sends for keys and pastes: one key in key mode, else typed text, character by character.
  typed(data) {
    if (this.pendingKey) {
      const done = this.pendingKey;
      this.pendingKey = null;
      done();
      return;
    }
    for (const character of data) {
      if (this.edit(character)) {
        return;
      }
    }
    this.serveRead();
  }

  // Applies one typed character; true when it ended the run.
  edit(character) {
    const code = character.codePointAt(0);
    if (character === '\r' || character === '\n') {
      this.term.write('\r\n');
      this.endLine([10]);
    } else if (code === 4) {
      // Ctrl-D: the line so far goes to the program without a line end; on an empty line, the end of input.
      this.endLine([]);
    } else if (code === 3) {
      // Ctrl-C: as SIGINT, which drops the input not read yet and ends the program.
      this.term.write('^C');
      this.lines = [];
      this.line = [];
      this.onInterrupt();
      return true;
    } else if (code === 0x7f || code === 8) {
      this.eraseCharacters(1);
    } else if (code === 0x15) {
      this.eraseCharacters(this.cells.length);
    } else {
      const bytes = new TextEncoder().encode(character);
      // Other control characters are echoed as ^ and a letter, and stay in the line.
      const shown = code < 0x20 ? '^' + String.fromCharCode(code + 64) : character;
      this.line.push(bytes);
      this.cells.push(shown.length);
      this.term.write(shown);
    }
    return false;
  }

  endLine(ending) {
    const bytes = [...this.line.flatMap((character) => [...character]), ...ending];
    this.lines.push(Uint8Array.from(bytes));
    this.line = [];
    this.cells = [];
  }

  eraseCharacters(count) {
    for (let i = 0; i < count && this.line.length > 0; i++) {
      this.line.pop();
      const width = this.cells.pop();
      this.term.write('\b \b'.repeat(width));
    }
  }
}
