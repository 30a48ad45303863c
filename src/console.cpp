// The console driver: clear the screen, load the graph, hold the dialogue on
// standard input and output, and wait for one key on the terminal.
// The exit status is 0 only when a complete result was printed.
#include "dialogue.hpp"
#include "graph.hpp"
#include "terminal.hpp"

#include <cstdio>

int main()
{
    clear_screen();
    const bool graph_accepted = load_graph();
    const bool tree_complete = run_tree_dialogue(stdin, stdout, typed_lines_are_echoed());
    // Results that could not be written are no success.
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    wait_for_key();
    return graph_accepted && tree_complete && written ? 0 : 1;
}
