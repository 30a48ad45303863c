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

// Reads one integer (decimal, 0x hexadecimal or 0 octal, optional sign) after
// any whitespace. Fails, leaving value unchanged, on a missing digit, on end of
// input or on a value outside the 32-bit signed range; the offending character
// stays unread.
bool read_int(std::FILE* in, std::int32_t& value);

// Fills the tables from an open graph file. On a count or record that cannot
// be read or does not fit the tables, writes one line saying why to messages,
// empties the tables and returns false.
bool load_graph_from(std::FILE* in, std::FILE* messages);

// Opens "arbminim.txt", reports "ok" or "error!!" on standard output, loads it
// and closes it. Returns whether a graph was read and accepted.
bool load_graph();
