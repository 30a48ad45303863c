/*
 * Grows a tree in passes of pick, join and re-point, which must run in that order because each
 * works on the shared tables and link cost the one before left.
 */
#include "tree.hpp"

NodeTable nearest_tree_node{};
NodeTable parent{};
std::int32_t last_link_cost = 0;
std::int64_t total_cost = 0;

void seed_tree(std::int32_t start)
{
    nearest_tree_node = {};
    parent = {};
    total_cost = 0;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (i != start) {
            nearest_tree_node[i] = start;
        }
    }
}

// The loops below keep the running choice in locals: every table holds 32-bit
// integers, so a write to one would make the compiler reread the others.

std::int32_t select_nearest(std::int32_t& node)
{
    // Starting from NO_EDGE with a strict comparison keeps a missing link from being chosen.
    std::int32_t cheapest = NO_EDGE;
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        const std::int32_t nearest = nearest_tree_node[i];
        if (nearest != 0 && cost_matrix[i][nearest] < cheapest) {
            cheapest = cost_matrix[i][nearest];
            chosen = i;
        }
    }
    if (chosen != 0) {
        node = chosen;
    }
    last_link_cost = cheapest;
    return cheapest;
}

void join_tree(std::int32_t node)
{
    // Copied before the entry is zeroed below, or the link would be lost.
    parent[node] = nearest_tree_node[node];
    total_cost += last_link_cost;
    nearest_tree_node[node] = 0;
}

void update_nearest(std::int32_t new_node)
{
    for (std::int32_t i = 1; i <= node_count; ++i) {
        const std::int32_t nearest = nearest_tree_node[i];
        // With costs 1-2 = 4, 1-3 = 9 and 2-3 = 5, once 2 joins a tree started at 1, node 3 moves
        // from 1 to 2.
        if (nearest != 0 && cost_matrix[i][new_node] < cost_matrix[i][nearest]) {
            nearest_tree_node[i] = new_node;
        }
    }
}

bool build_tree(std::int32_t start)
{
    seed_tree(start);
    for (std::int32_t pass = 1; pass <= node_count - 1; ++pass) {
        std::int32_t joining = 0;
        last_link_cost = select_nearest(joining);
        if (last_link_cost == NO_EDGE) {
            // The partial tree stays in the tables, and unreached nodes keep a nonzero nearest
            // entry.
            return false;
        }
        join_tree(joining);
        update_nearest(joining);
    }
    return true;
}
