#include "dialogue.hpp"

#include "graph.hpp"
#include "tree.hpp"

#include <cinttypes>

std::int32_t start_node = 0;

namespace {

// The streams of the dialogue under way, as run_tree_dialogue was given them.
std::FILE* input = nullptr;
std::FILE* output = nullptr;
bool input_echoed = false;
// Whether the cursor stands at the start of a line, so that a message needs no line end first.
bool at_line_start = true;

// Consumes the rest of the current input line; returns '\n', or EOF when input ended first.
int skip_rest_of_line()
{
    int c = std::getc(input);
    while (c != '\n' && c != EOF) {
        c = std::getc(input);
    }
    return c;
}

// Prompts for the start node and reads it, discarding the rest of its line.
bool read_start_node()
{
    std::fputs("nodul de inceput ", output);
    std::fflush(output);
    const bool is_number = read_int(input, start_node);
    at_line_start = skip_rest_of_line() == '\n' && input_echoed;
    return is_number;
}

// Moves to a fresh line for a message, unless the cursor is there already.
void begin_message()
{
    if (!at_line_start) {
        std::fputc('\n', output);
    }
    at_line_start = true;
}

// Asks until a node of the graph is given; false when input ends first.
bool ask_start_node()
{
    for (;;) {
        if (read_start_node() && start_node >= 1 && start_node <= node_count) {
            return true;
        }
        begin_message();
        if (std::feof(input) != 0 || std::ferror(input) != 0) {
            std::fputs("nu s-a primit niciun nod de inceput valid\n", output);
            return false;
        }
        std::fprintf(output, "nod de inceput invalid; noduri valide: 1..%" PRId32 "\n", node_count);
    }
}

void report_unreached_nodes()
{
    begin_message();
    std::fputs("graful nu este conex; noduri neatinse:", output);
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (nearest_tree_node[i] != 0) {
            std::fprintf(output, " %" PRId32, i);
        }
    }
    std::fputc('\n', output);
}

void print_tree()
{
    std::fprintf(output, "costul este %" PRId64 "\n", total_cost);
    std::fputs("arborele de cost minimal ", output);
    for (std::int32_t j = 1; j <= node_count; ++j) {
        std::fprintf(output, "%" PRId32 " ", parent[j]);
    }
}

} // namespace

bool run_tree_dialogue(std::FILE* dialogue_input, std::FILE* dialogue_output, bool typed_lines_echoed)
{
    input = dialogue_input;
    output = dialogue_output;
    input_echoed = typed_lines_echoed;
    at_line_start = true;
    if (node_count == 0) {
        // Any answer gives the empty tree, so the start node is asked for but not checked.
        read_start_node();
        print_tree();
        return true;
    }
    if (!ask_start_node()) {
        return false;
    }
    const bool complete = build_tree(start_node);
    if (!complete) {
        report_unreached_nodes();
    }
    print_tree();
    return complete;
}
