// The two console services: clearing the screen and waiting for one key.
//
// Both address the controlling terminal (/dev/tty), not standard input or
// output, and both quietly do nothing when the process has none. The terminal
// mode is put back as it was found on every way out, fatal signals included.
#pragma once

// Erases every cell of the terminal screen in the current colours and homes the cursor.
void clear_screen();

// Waits for one key press on the terminal, taken without echo and without Enter.
void wait_for_key();

// Whether standard input is a terminal whose echo of a typed line shows on standard output.
bool typed_lines_are_echoed();
