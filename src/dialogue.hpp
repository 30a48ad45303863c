// The exchange that follows loading: ask for the start node, grow the tree and
// print its cost and parents. It works on any pair of streams and knows nothing
// of terminals, so it runs the same in the program, in tests and under a fuzzer.
#pragma once

#include <cstdint>
#include <cstdio>

extern std::int32_t start_node;

enum class DialogueEnd {
    complete_tree, // every node joined the tree
    partial_tree,  // printed, but some nodes could not be reached
    no_start_node, // input ended before a node of the graph was given; no tree printed
};

// Prompts on output and reads input until a node of the graph is given (any
// answer will do for an empty graph), then grows the tree and prints it; the
// tree's line is left open. typed_lines_echoed tells whether the Enter of a typed
// line already ended that line on the output. On a screen (output_on_screen) the
// result starts on a fresh line, so that it is not read as part of the typed number;
// elsewhere it follows the prompt directly, as stored outputs have it.
DialogueEnd run_tree_dialogue(std::FILE* input, std::FILE* output, bool typed_lines_echoed, bool output_on_screen);
