// The graph tables, the integer reader and the loader of "arbminim.txt".
//
// Node numbers index the tables directly and slot 0 stands for no node, so a
// graph holds at most TABLE_SLOTS - 1 nodes. The loader either accepts a whole
// file or leaves the tables empty; it never writes outside them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

inline constexpr std::int32_t TABLE_SLOTS = 20;
inline constexpr std::int32_t MAX_NODE = TABLE_SLOTS - 1;
// The largest 32-bit cost; it marks a missing link.
inline constexpr std::int32_t NO_EDGE = 2147483647;

using CostRow = std::array<std::int32_t, TABLE_SLOTS>;

extern std::int32_t node_count;
extern std::int32_t edge_count;
extern std::array<CostRow, TABLE_SLOTS> cost_matrix;

// The bytes of a stream one at a time, through getc and ungetc: nothing past the
// number is taken from the stream, so the rest of a typed line stays with the caller.
struct StreamBytes {
    std::FILE* stream;

    // The byte a read stands on, left in the stream, or EOF.
    int peek();
    // Moves past the byte that peek gave.
    void advance();
    // Moves past whitespace; returns the first other byte, left in the stream, or EOF.
    int skip_whitespace();
};

enum class ReadResult { number, not_a_number, too_large, end_of_input };

// Reads one integer (decimal, 0x hexadecimal or 0 octal, optional sign) after
// any whitespace. On anything but a number, value is left unchanged and the
// offending character stays unread.
ReadResult read_int(StreamBytes& in, std::int32_t& value);

// Empties the graph tables, as they are at program start.
void clear_graph();

// Fills the tables from an open graph file, starting from empty tables. On a
// count or record that cannot be read or does not fit the tables, or a read of the
// file that fails, writes one line to messages saying what is wrong and where,
// empties the tables and returns false.
bool load_graph_from(std::FILE* in, std::FILE* messages);

// Opens "arbminim.txt" to read its bytes as they are, reports "ok" or "error!!"
// (also for a folder of that name) on standard output, loads it and closes it.
// Returns whether a graph was read and accepted.
bool load_graph();
