#include "tree.hpp"

NodeTable nearest_tree_node{};
NodeTable parent{};
std::int32_t last_link_cost = 0;
std::int64_t total_cost = 0;

void seed_tree(std::int32_t start)
{
    nearest_tree_node[start] = 0;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (i != start) {
            nearest_tree_node[i] = start;
        }
    }
}

std::int32_t select_nearest(std::int32_t& node)
{
    last_link_cost = NO_EDGE;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (nearest_tree_node[i] != 0 && cost_matrix[i][nearest_tree_node[i]] < last_link_cost) {
            last_link_cost = cost_matrix[i][nearest_tree_node[i]];
            node = i;
        }
    }
    return last_link_cost;
}

void update_nearest(std::int32_t new_node)
{
    for (std::int32_t i = 1; i <= node_count; ++i) {
        if (nearest_tree_node[i] != 0 && cost_matrix[i][new_node] < cost_matrix[i][nearest_tree_node[i]]) {
            nearest_tree_node[i] = new_node;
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
