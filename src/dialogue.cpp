#include "dialogue.hpp"

#include "graph.hpp"
#include "number_reader.hpp"
#include "tree.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cinttypes>
#include <string_view>

std::int32_t start_node = 0;

namespace {

// Consumes the rest of the current input line; returns '\n', or EOF when input ended first.
int skip_rest_of_line(std::FILE* input)
{
    int c = std::getc(input);
    while (c != '\n' && c != EOF) {
        c = std::getc(input);
    }
    return c;
}

// Prompts for the start node and reads it, discarding the rest of its line.
// Sets at_line_start to whether the output now stands at the start of a line.
bool read_start_node(std::FILE* input, std::FILE* output, bool typed_lines_echoed, bool& at_line_start)
{
    std::fputs("nodul de inceput ", output);
    std::fflush(output);
    StreamBytes typed{input};
    const bool is_number = read_int(typed, start_node) == ReadResult::number;
    at_line_start = skip_rest_of_line(input) == '\n' && typed_lines_echoed;
    return is_number;
}

// Moves to a fresh line for a message, unless the output stands there already.
void begin_message(std::FILE* output, bool at_line_start)
{
    if (!at_line_start) {
        std::fputc('\n', output);
    }
}

// Asks until a node of the graph is given; false when input ends first.
bool ask_start_node(std::FILE* input, std::FILE* output, bool typed_lines_echoed, bool& at_line_start)
{
    for (;;) {
        if (read_start_node(input, output, typed_lines_echoed, at_line_start) && start_node >= 1 &&
            start_node <= node_count) {
            return true;
        }
        begin_message(output, at_line_start);
        at_line_start = true;
        if (std::feof(input) != 0 || std::ferror(input) != 0) {
            std::fputs("nu s-a primit niciun nod de inceput valid\n", output);
            return false;
        }
        std::fprintf(output, "nod de inceput invalid; noduri valide: 1..%" PRId32 "\n", node_count);
    }
}

// On the screen, moves to a fresh line for the result; elsewhere writes nothing.
void begin_result(std::FILE* output, bool output_on_screen, bool at_line_start)
{
    if (output_on_screen) {
        begin_message(output, at_line_start);
    }
}

void report_unreached_nodes(std::FILE* output, bool at_line_start)
{
    begin_message(output, at_line_start);
    std::fputs("graful nu este conex; noduri neatinse:", output);
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (nearest_tree_node[i] != 0) {
            std::fprintf(output, " %" PRId32, i);
        }
    }
    std::fputc('\n', output);
}

// Both result lines, formatted in one buffer and written at once: printf per number
// would cost more than building the tree.
void print_tree(std::FILE* output)
{
    constexpr std::string_view COST_LABEL = "costul este ";
    constexpr std::string_view TREE_LABEL = "arborele de cost minimal ";
    // The labels, the widest 64-bit cost and its line end, and the widest parent with its blank for each node.
    std::array<char, COST_LABEL.size() + 21 + TREE_LABEL.size() + std::size_t{12} * MAX_NODE> text{};
    char* const text_end = text.data() + text.size();
    char* at = std::copy(COST_LABEL.begin(), COST_LABEL.end(), text.data());
    at = std::to_chars(at, text_end, total_cost).ptr;
    *at++ = '\n';
    at = std::copy(TREE_LABEL.begin(), TREE_LABEL.end(), at);
    for (std::int32_t j = 1; j <= node_count; ++j) {
        at = std::to_chars(at, text_end, parent[j]).ptr;
        *at++ = ' ';
    }
    std::fwrite(text.data(), 1, static_cast<std::size_t>(at - text.data()), output);
}

} // namespace

DialogueEnd run_tree_dialogue(std::FILE* input, std::FILE* output, bool typed_lines_echoed, bool output_on_screen)
{
    start_node = 0;
    bool at_line_start = true;
    if (node_count == 0) {
        // Any answer gives the empty tree, so the start node is asked for but not checked.
        read_start_node(input, output, typed_lines_echoed, at_line_start);
        total_cost = 0;
        begin_result(output, output_on_screen, at_line_start);
        print_tree(output);
        return DialogueEnd::complete_tree;
    }
    if (!ask_start_node(input, output, typed_lines_echoed, at_line_start)) {
        return DialogueEnd::no_start_node;
    }
    const bool complete = build_tree(start_node);
    if (!complete) {
        report_unreached_nodes(output, at_line_start);
        at_line_start = true;
    }
    begin_result(output, output_on_screen, at_line_start);
    print_tree(output);
    return complete ? DialogueEnd::complete_tree : DialogueEnd::partial_tree;
}
