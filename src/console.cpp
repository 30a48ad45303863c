// The console driver: clear the screen, load the graph, hold the dialogue on
// standard input and output, and wait for one key on the terminal. The clear and
// the wait are for a dialogue seen on the screen, so output sent elsewhere skips both.
// The exit status is 0 only when a complete result was printed.
#include "dialogue.hpp"
#include "graph.hpp"
#include "loader.hpp"
#include "terminal.hpp"

#include <cstdio>

int main()
{
    const bool output_closed = replace_closed_standard_streams();
    const bool on_screen = output_is_on_screen();
    if (on_screen) {
        clear_screen();
    }
    const bool graph_accepted = load_graph();
    const DialogueEnd end = run_tree_dialogue(stdin, stdout, typed_lines_are_echoed(), on_screen);
    // Results that could not be written, or went nowhere, are no success.
    const bool written = !output_closed && std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (on_screen) {
        wait_for_key(end != DialogueEnd::no_start_node);
    }
    return graph_accepted && end == DialogueEnd::complete_tree && written ? 0 : 1;
}
