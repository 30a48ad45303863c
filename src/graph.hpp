// The graph tables: the counts and cost_matrix, which the loader fills and the
// builder reads.
//
// Node numbers index the tables directly and slot 0 stands for no node, so a
// graph holds at most TABLE_SLOTS - 1 nodes.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::int32_t TABLE_SLOTS = 20;
inline constexpr std::int32_t MAX_NODE = TABLE_SLOTS - 1;
// The largest 32-bit cost; it marks a missing link.
inline constexpr std::int32_t NO_EDGE = 2147483647;

using CostRow = std::array<std::int32_t, TABLE_SLOTS>;

extern std::int32_t node_count;
extern std::int32_t edge_count;
extern std::array<CostRow, TABLE_SLOTS> cost_matrix;

// Empties the graph tables, as they are at program start.
void clear_graph();
