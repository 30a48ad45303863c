// The console services: clearing the screen and waiting for one key.
//
// The screen and the key are the terminal's (on POSIX the controlling terminal,
// /dev/tty; on Windows the process's console), not standard input's, so a start
// node piped in does not take the key. Each service quietly does nothing when the
// process has none. The terminal's mode is put back as it was found on every way
// out: after the key, and on the signals or console events that end or suspend
// the process.
#pragma once

// Opens the null device on each of standard input, output and error that is closed,
// so that no file opened later takes its place; true when standard output was one of
// them, as results sent there are lost. Called first, before anything is opened.
bool replace_closed_standard_streams();

// Whether standard output is a terminal, where the dialogue is seen.
bool output_is_on_screen();

// Erases every cell of the terminal screen in the current colours and homes the cursor.
void clear_screen();

// Waits for one key press on the terminal, taken without echo and without Enter;
// then, when line_open, ends that line so that the shell's prompt starts afresh, as
// it does when a signal ends the wait. On POSIX a process without a controlling
// terminal, though standard output is one, does not wait, but still ends the open
// line there.
void wait_for_key(bool line_open);

// Whether standard input is a terminal whose echo of a typed line shows on standard output.
bool typed_lines_are_echoed();
