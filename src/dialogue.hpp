// The exchange that follows loading: ask for the start node, grow the tree and
// print its cost and parents. It works on any pair of streams and knows nothing
// of terminals, so it runs the same in the program, in tests and under a fuzzer.
#pragma once

#include <cstdint>
#include <cstdio>

extern std::int32_t start_node;

// Prompts on dialogue_output and reads dialogue_input until a node of the graph
// is given (any answer will do for an empty graph), then grows the tree and
// prints it. typed_lines_echoed tells whether the Enter of a typed line already
// ended that line on the output. Returns whether the complete tree was printed.
bool run_tree_dialogue(std::FILE* dialogue_input, std::FILE* dialogue_output, bool typed_lines_echoed);
