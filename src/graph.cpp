// The graph tables, empty at program start.
#include "graph.hpp"

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

void clear_graph()
{
    node_count = 0;
    edge_count = 0;
    cost_matrix = {};
}
