#include "tree.hpp"

#include <bit>

NodeTable nearest_tree_node{};
NodeTable parent{};
std::int32_t last_link_cost = 0;
std::int64_t total_cost = 0;

namespace {

// The builder's own view of the nodes outside the tree, so that each pass looks
// only at them: one bit per node, visited from the lowest, which keeps the ties as
// a scan over all nodes would break them; and for each node the cost of its link
// to nearest_tree_node.
std::uint32_t outside_nodes = 0;
static_assert(TABLE_SLOTS <= 32, "a node slot needs a bit of outside_nodes");
NodeTable nearest_link_cost{};

// Calls visit(i) for each node i outside the tree, in ascending order.
template <typename Visit>
void for_each_outside_node(Visit visit)
{
    for (std::uint32_t rest = outside_nodes; rest != 0; rest &= rest - 1) {
        visit(std::countr_zero(rest));
    }
}

} // namespace

void seed_tree(std::int32_t start)
{
    nearest_tree_node = {};
    parent = {};
    total_cost = 0;
    outside_nodes = 0;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (i != start) {
            nearest_tree_node[i] = start;
            nearest_link_cost[i] = cost_matrix[i][start];
            outside_nodes |= std::uint32_t{1} << i;
        }
    }
}

// The loops below keep the running choice in locals: every table holds 32-bit
// integers, so a write to one would make the compiler reread the others.

std::int32_t select_nearest(std::int32_t& node)
{
    std::int32_t cheapest = NO_EDGE;
    std::int32_t chosen = 0;
    for_each_outside_node([&](std::int32_t i) {
        const std::int32_t cost = nearest_link_cost[i];
        chosen = cost < cheapest ? i : chosen;
        cheapest = cost < cheapest ? cost : cheapest;
    });
    if (chosen != 0) {
        node = chosen;
    }
    last_link_cost = cheapest;
    return cheapest;
}

void join_tree(std::int32_t node)
{
    parent[node] = nearest_tree_node[node];
    total_cost += last_link_cost;
    nearest_tree_node[node] = 0;
}

void update_nearest(std::int32_t new_node)
{
    outside_nodes &= ~(std::uint32_t{1} << new_node);
    for_each_outside_node([new_node](std::int32_t i) {
        const std::int32_t cost = cost_matrix[i][new_node];
        if (cost < nearest_link_cost[i]) {
            nearest_tree_node[i] = new_node;
            nearest_link_cost[i] = cost;
        }
    });
}

bool build_tree(std::int32_t start)
{
    seed_tree(start);
    for (std::int32_t pass = 1; pass <= node_count - 1; ++pass) {
        std::int32_t joining = 0;
        last_link_cost = select_nearest(joining);
        if (last_link_cost == NO_EDGE) {
            return false;
        }
        join_tree(joining);
        update_nearest(joining);
    }
    return true;
}
