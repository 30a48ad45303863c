// What the web page's picture reads of the program's tables once the tree is
// built: the graph exactly as the loader accepted it, and the tree the builder
// grew. Exported to the page's JavaScript; nothing else uses them.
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
}
