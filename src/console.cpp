// The console dialogue: clear the screen, load the graph, ask for the start
// node, grow the tree, print its cost and parents, and wait for one key.
// The exit status is 0 only when a complete result was printed.
#include "graph.hpp"
#include "terminal.hpp"
#include "tree.hpp"

#include <cinttypes>
#include <cstdio>

namespace {

std::int32_t start_node = 0;
// Whether the cursor stands at the start of a line, so a message needs no line end first.
bool at_line_start = true;

// Consumes the rest of the current input line; returns '\n', or EOF when input ended first.
int skip_rest_of_line()
{
    int c = std::getc(stdin);
    while (c != '\n' && c != EOF) {
        c = std::getc(stdin);
    }
    return c;
}

// Prompts for the start node and reads it, discarding the rest of its line.
bool read_start_node()
{
    std::fputs("nodul de inceput ", stdout);
    std::fflush(stdout);
    const bool is_number = read_int(stdin, start_node);
    at_line_start = skip_rest_of_line() == '\n' && typed_lines_are_echoed();
    return is_number;
}

// Moves to a fresh line for a message, unless the cursor is there already.
void begin_message()
{
    if (!at_line_start) {
        std::putchar('\n');
    }
    at_line_start = true;
}

// Asks until a node of the graph is given; false when standard input ends first.
bool ask_start_node()
{
    for (;;) {
        if (read_start_node() && start_node >= 1 && start_node <= node_count) {
            return true;
        }
        begin_message();
        if (std::feof(stdin) != 0 || std::ferror(stdin) != 0) {
            std::puts("nu s-a primit niciun nod de inceput valid");
            return false;
        }
        std::printf("nod de inceput invalid; noduri valide: 1..%" PRId32 "\n", node_count);
    }
}

void report_unreached_nodes()
{
    begin_message();
    std::fputs("graful nu este conex; noduri neatinse:", stdout);
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (nearest_tree_node[i] != 0) {
            std::printf(" %" PRId32, i);
        }
    }
    std::putchar('\n');
}

void print_tree()
{
    std::printf("costul este %" PRId64 "\n", total_cost);
    std::fputs("arborele de cost minimal ", stdout);
    for (std::int32_t j = 1; j <= node_count; ++j) {
        std::printf("%" PRId32 " ", parent[j]);
    }
}

} // namespace

int main()
{
    clear_screen();
    bool complete = load_graph();
    if (node_count == 0) {
        // Any answer gives the empty tree, so the start node is asked for but not checked.
        read_start_node();
        print_tree();
    } else if (!ask_start_node()) {
        complete = false;
    } else {
        if (!build_tree(start_node)) {
            report_unreached_nodes();
            complete = false;
        }
        print_tree();
    }
    // Results that could not be written are no success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        complete = false;
    }
    wait_for_key();
    return complete ? 0 : 1;
}
