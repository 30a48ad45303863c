#include "tree.hpp"

NodeTable nearest_tree_node{};
NodeTable parent{};
std::int32_t last_link_cost = 0;
std::int64_t total_cost = 0;

namespace {

// For each node outside the tree, the cost of its link to nearest_tree_node; NO_EDGE
// for tree nodes, which can then never be chosen. Selection reads this one row
// instead of gathering costs across the matrix.
NodeTable nearest_link_cost{};

} // namespace

void seed_tree(std::int32_t start)
{
    nearest_tree_node = {};
    parent = {};
    nearest_link_cost[start] = NO_EDGE;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (i != start) {
            nearest_tree_node[i] = start;
            nearest_link_cost[i] = cost_matrix[i][start];
        }
    }
}

// The loops below copy node_count and the running choice into locals: every table
// holds 32-bit integers, so a write to one would make the compiler reread the others.

std::int32_t select_nearest(std::int32_t& node)
{
    const std::int32_t n = node_count;
    std::int32_t cheapest = NO_EDGE;
    std::int32_t chosen = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t cost = nearest_link_cost[i];
        chosen = cost < cheapest ? i : chosen;
        cheapest = cost < cheapest ? cost : cheapest;
    }
    if (chosen != 0) {
        node = chosen;
    }
    last_link_cost = cheapest;
    return cheapest;
}

void update_nearest(std::int32_t new_node)
{
    nearest_link_cost[new_node] = NO_EDGE;
    const std::int32_t n = node_count;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t cost = cost_matrix[i][new_node];
        if (nearest_tree_node[i] != 0 && cost < nearest_link_cost[i]) {
            nearest_tree_node[i] = new_node;
            nearest_link_cost[i] = cost;
        }
    }
}

bool build_tree(std::int32_t start)
{
    seed_tree(start);
    total_cost = 0;
    for (std::int32_t pass = 1; pass <= node_count - 1; ++pass) {
        std::int32_t joining = 0;
        last_link_cost = select_nearest(joining);
        if (last_link_cost == NO_EDGE) {
            return false;
        }
        parent[joining] = nearest_tree_node[joining];
        total_cost += last_link_cost;
        nearest_tree_node[joining] = 0;
        update_nearest(joining);
    }
    return true;
}
