// What the web page reads of the program's tables: the graph exactly as the
// loader accepted it, the tree the builder grew, and the builder's own passes
// replayed one operation at a time for the page's steps, with the tables read
// after each. Exported to the page's JavaScript; nothing else uses them.
#include "dialogue.hpp"
#include "graph.hpp"
#include "tree.hpp"

#include <cstdint>

#include <emscripten/emscripten.h>

namespace {

bool is_graph_node(std::int32_t node)
{
    return node >= 1 && node <= node_count;
}

} // namespace

extern "C" {

// The cost that stands for no link.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_no_link()
{
    return NO_EDGE;
}

// The number of nodes of the accepted graph; 0 when the file was missing or rejected.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_node_count()
{
    return node_count;
}

// The cost of the link between two distinct nodes of the graph, or NO_EDGE when
// there is none: a cell for a node outside the graph, or for a node and itself, is no link.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_link_cost(std::int32_t from, std::int32_t to)
{
    if (!is_graph_node(from) || !is_graph_node(to) || from == to) {
        return NO_EDGE;
    }
    return cost_matrix[from][to];
}

// The node the tree was grown from, or 0 when no tree was built.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_tree_start()
{
    return is_graph_node(start_node) ? start_node : 0;
}

// The node through which a node of the graph joined the tree; 0 for the start
// node and for a node the tree did not reach.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_tree_parent(std::int32_t node)
{
    if (arbminim_tree_start() == 0 || !is_graph_node(node) || nearest_tree_node[node] != 0) {
        return 0;
    }
    return parent[node];
}

// Whether a node of the graph is in the tree.
EMSCRIPTEN_KEEPALIVE bool arbminim_tree_reaches(std::int32_t node)
{
    return arbminim_tree_start() != 0 && is_graph_node(node) && nearest_tree_node[node] == 0;
}

// The replay, which the page may run once the program has built its tree: the
// builder's own functions, called as build_tree calls them. Each ends with the
// tables as that point of build_tree leaves them, so the whole replay ends with
// the tree the program printed.

// Starts the tree afresh from the node it was grown from; needs arbminim_tree_start() != 0.
EMSCRIPTEN_KEEPALIVE void arbminim_step_seed()
{
    seed_tree(start_node);
}

// One pass's pick: the node that select_nearest takes, or 0 when no link leads out of the tree.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_step_select()
{
    std::int32_t node = 0;
    last_link_cost = select_nearest(node);
    return last_link_cost == NO_EDGE ? 0 : node;
}

// The rest of the pass: node, just picked, joins the tree, and the outside nodes are re-pointed.
EMSCRIPTEN_KEEPALIVE void arbminim_step_join(std::int32_t node)
{
    join_tree(node);
    update_nearest(node);
}

// A node's nearest tree node (0 in the tree, and for a node outside the graph).
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_nearest_tree_node(std::int32_t node)
{
    return is_graph_node(node) ? nearest_tree_node[node] : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_last_link_cost()
{
    return last_link_cost;
}

// As a double, which holds every sum of at most 18 32-bit costs exactly.
EMSCRIPTEN_KEEPALIVE double arbminim_total_cost()
{
    return static_cast<double>(total_cost);
}
}
