// Feeds arbitrary bytes through the loader and the start-node dialogue, then
// checks the tree that was grown. An input is the graph file, a NUL byte, and the
// text typed for the start node; without a NUL the start node typed is 1.
// Bounds-checked tables (_GLIBCXX_ASSERTIONS) stop the run at any access outside them.
#include "dialogue.hpp"
#include "graph.hpp"
#include "tree.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::FILE* stream_over(std::string_view text)
{
    // fmemopen only reads through the pointer in "r" mode.
    return fmemopen(const_cast<char*>(text.data()), text.size(), "r");
}

// The cost of a minimum spanning tree of start's component, by Kruskal's method,
// as an independent check on the builder.
std::int64_t kruskal_cost(std::int32_t start, bool& reaches_all)
{
    struct Link {
        std::int32_t cost, a, b;
    };
    std::array<Link, TABLE_SLOTS * TABLE_SLOTS> links{};
    std::size_t count = 0;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        for (std::int32_t j = i + 1; j <= node_count; ++j) {
            if (cost_matrix[i][j] != NO_EDGE) {
                links[count++] = Link{cost_matrix[i][j], i, j};
            }
        }
    }
    std::stable_sort(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const Link& x, const Link& y) { return x.cost < y.cost; });
    std::array<std::int32_t, TABLE_SLOTS> group{};
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&group](std::int32_t node) {
        while (group[node] != node) {
            node = group[node];
        }
        return node;
    };
    std::array<std::int64_t, TABLE_SLOTS> group_cost{};
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t a = root(links[k].a);
        const std::int32_t b = root(links[k].b);
        if (a != b) {
            group[b] = a;
            group_cost[a] += group_cost[b] + links[k].cost;
        }
    }
    reaches_all = true;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        reaches_all = reaches_all && root(i) == root(start);
    }
    return group_cost[root(start)];
}

void check_tree(bool complete)
{
    check(parent[start_node] == 0, "the start node has a parent");
    std::int64_t sum = 0;
    bool every_node_joined = true;
    for (std::int32_t i = 1; i <= node_count; ++i) {
        const bool joined = i == start_node || nearest_tree_node[i] == 0;
        every_node_joined = every_node_joined && joined;
        if (i == start_node) {
            continue;
        }
        check(parent[i] >= 0 && parent[i] <= node_count, "a parent outside the graph");
        if (!joined) {
            check(parent[i] == 0, "a node outside the tree has a parent");
            continue;
        }
        check(parent[i] != 0 && parent[i] != i, "a tree node without a parent");
        check(cost_matrix[i][parent[i]] != NO_EDGE, "a tree link that does not exist");
        check(cost_matrix[i][parent[i]] == cost_matrix[parent[i]][i], "an asymmetric link");
        sum += cost_matrix[i][parent[i]];
        // Walking up must reach the start node within n steps, or the parents hold a cycle.
        std::int32_t node = i;
        for (std::int32_t steps = 0; node != start_node && steps < node_count; ++steps) {
            node = parent[node];
        }
        check(node == start_node, "parents do not lead to the start node");
    }
    check(sum == total_cost, "the cost is not the sum of the chosen links");
    check(complete == every_node_joined, "the result claims a tree it did not grow");
    bool reaches_all = false;
    const std::int64_t minimum = kruskal_cost(start_node, reaches_all);
    check(reaches_all == complete, "the builder and Kruskal disagree on connectivity");
    check(total_cost == minimum, "the tree is not of minimum cost");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view graph = bytes.substr(0, split);
    const std::string_view typed = split == std::string_view::npos ? "1\n" : bytes.substr(split + 1);

    static std::FILE* const discard = std::fopen("/dev/null", "w");

    std::FILE* graph_file = stream_over(graph);
    const bool accepted = load_graph_from(graph_file, discard);
    std::fclose(graph_file);
    check(accepted || (node_count == 0 && edge_count == 0), "a rejected graph left counts behind");
    check(node_count >= 0 && node_count <= MAX_NODE, "a node count the tables cannot hold");

    std::FILE* typed_file = stream_over(typed);
    const DialogueEnd end = run_tree_dialogue(typed_file, discard, false);
    const bool complete = end == DialogueEnd::complete_tree;
    std::fclose(typed_file);
    if (node_count > 0 && start_node >= 1 && start_node <= node_count) {
        check_tree(complete);
    } else {
        check(node_count == 0 ? complete : !complete, "a result claimed without a start node");
    }
    return 0;
}
