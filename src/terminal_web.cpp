// The console services in a web page, where standard output is the page's
// terminal: the clear travels with the output, and the key comes from the page,
// which the program waits for without blocking it (see terminal_web.js).
#include "terminal.hpp"

#include <cstdio>

// Implemented by the page: shows the result, then waits for one key in key mode.
extern "C" void arbminim_wait_for_key();

// The page gives the program all three standard streams.
bool replace_closed_standard_streams()
{
    return false;
}

bool output_is_on_screen()
{
    return true;
}

void clear_screen()
{
    // Through standard output, so that the erase keeps its place among the text around it.
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
}

void wait_for_key(bool line_open)
{
    std::fflush(stdout);
    arbminim_wait_for_key();
    if (line_open) {
        std::fputc('\n', stdout);
    }
    // Nothing flushes standard output after main in the page.
    std::fflush(stdout);
}

bool typed_lines_are_echoed()
{
    return true;
}
