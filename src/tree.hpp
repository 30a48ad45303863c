// The tree tables and Prim's builder over cost_matrix.
//
// A node outside the tree remembers in nearest_tree_node the tree node it is
// cheapest to link to; a node in the tree has 0 there. Ties keep the earlier
// choice, so the lowest-numbered node and the earliest tree neighbour win.
#pragma once

#include "graph.hpp"

#include <array>
#include <cstdint>

using NodeTable = std::array<std::int32_t, TABLE_SLOTS>;

extern NodeTable nearest_tree_node;
extern NodeTable parent;
extern std::int32_t last_link_cost;
// 64 bits, so that no sum of 32-bit costs over a whole tree can overflow.
extern std::int64_t total_cost;

// Starts a new tree with start as its only node and a total_cost of 0, whatever an
// earlier build left; start must be in 1..node_count.
void seed_tree(std::int32_t start);

// Stores in node the cheapest node outside the tree and returns its link cost;
// returns NO_EDGE and leaves node alone when no node outside has a link. The cost
// is also left in last_link_cost, the running minimum of the scan. Callers still
// set last_link_cost from the return, so that a pass takes its choice from the
// call itself rather than from what the call left behind; both hold the same cost.
std::int32_t select_nearest(std::int32_t& node);

// Moves node, just picked by select_nearest, into the tree: it joins through its
// nearest tree node, and last_link_cost is added to total_cost.
void join_tree(std::int32_t node);

// Points every node outside the tree at new_node, which has just joined it, where
// that link is cheaper.
void update_nearest(std::int32_t new_node);

// Grows a new tree from start (in 1..node_count) one cheapest link at a time,
// filling parent and total_cost. Stops when no link leads out of the tree and
// returns whether every node joined.
bool build_tree(std::int32_t start);
