#include "example_graph.hpp"
#include "graph_text.hpp"
#include "tree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TreeCase {
    std::string graph;
    std::int32_t start;
    bool connected;
    std::int64_t cost;
    std::vector<std::int32_t> parents; // parent[1..n]
};

void PrintTo(const TreeCase& c, std::ostream* os)
{
    *os << "graph \"" << c.graph << "\" from " << c.start;
}

class TreeTest : public testing::TestWithParam<TreeCase> {};

void expect_tree(const TreeCase& c)
{
    EXPECT_EQ(build_tree(c.start), c.connected);
    EXPECT_EQ(total_cost, c.cost);
    const std::vector<std::int32_t> parents(parent.begin() + 1, parent.begin() + 1 + node_count);
    EXPECT_EQ(parents, c.parents);
}

TEST_P(TreeTest, GrowsTheExpectedTree)
{
    ASSERT_TRUE(load_text(GetParam().graph).accepted);
    expect_tree(GetParam());
}

TEST_P(TreeTest, GrowsTheSameTreeAfterBuildsFromEveryOtherStart)
{
    ASSERT_TRUE(load_text(GetParam().graph).accepted);
    for (std::int32_t start = node_count; start >= 1; --start) {
        build_tree(start);
    }
    expect_tree(GetParam());
}

const std::string TRIANGLE = "3 3  1 2 5  1 3 5  2 3 5";

std::string path_of_19_nodes(std::int32_t cost)
{
    std::string text = "19 18";
    for (int i = 1; i < 19; ++i) {
        for (const std::int32_t number : {i, i + 1, cost}) {
            text += ' ';
            text += std::to_string(number);
        }
    }
    return text;
}

const TreeCase TREE_CASES[] = {
    TreeCase{EXAMPLE, 1, true, 4, {0, 3, 1, 2}},
    TreeCase{EXAMPLE, 2, true, 4, {3, 0, 2, 2}},
    TreeCase{EXAMPLE, 3, true, 4, {3, 3, 0, 2}},
    TreeCase{EXAMPLE, 4, true, 4, {3, 4, 2, 0}},
    // Equal costs: the lowest-numbered node is chosen, and a node keeps its earlier tree neighbour.
    TreeCase{TRIANGLE, 1, true, 10, {0, 1, 1}},
    TreeCase{TRIANGLE, 3, true, 10, {3, 3, 0}},
    // Nodes 2 and 3 are equally cheap from node 1, and node 4 from either: 2 joins first, and then 4 through it.
    TreeCase{"4 4  1 2 1  1 3 1  2 4 1  3 4 1", 1, true, 3, {0, 1, 1, 2}},
    TreeCase{"3 3  1 2 -2  2 3 0  1 3 4", 1, true, -2, {0, 1, 2}},
    // A replaced record counts with its last cost.
    TreeCase{"3 3  1 2 1  2 3 1  1 2 9", 1, true, 10, {0, 1, 2}},
    TreeCase{"1 0", 1, true, 0, {0}},
    // A link of the largest cost is no link at all.
    TreeCase{"2 1  1 2 2147483647", 1, false, 0, {0, 0}},
    TreeCase{"2 1  1 2 2147483646", 2, true, 2147483646, {2, 0}},
    // Not connected: the tree grows as far as it can, and nothing is added for the missing links.
    TreeCase{"5 2  1 2 3  4 5 1", 1, false, 3, {0, 1, 0, 0, 0}},
    TreeCase{"5 2  1 2 3  4 5 1", 5, false, 1, {0, 0, 0, 5, 0}},
    // The sum outgrows 32 bits, in both directions.
    TreeCase{path_of_19_nodes(2147483646),
             1,
             true,
             38654705628,
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    TreeCase{path_of_19_nodes(INT32_MIN),
             19,
             true,
             -38654705664,
             {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0}},
};

INSTANTIATE_TEST_SUITE_P(Builder, TreeTest, testing::ValuesIn(TREE_CASES));

TEST(Builder, UnreachedNodesStayOutsideTheTree)
{
    ASSERT_TRUE(load_text("5 2  1 2 3  4 5 1").accepted);
    ASSERT_FALSE(build_tree(1));
    const std::vector<std::int32_t> outside(nearest_tree_node.begin() + 1, nearest_tree_node.begin() + 6);
    EXPECT_EQ(outside, (std::vector<std::int32_t>{0, 0, 1, 1, 1}));
}

TEST(Builder, ANewTreeForgetsWhichNodesAnEarlierOneLeftOutside)
{
    ASSERT_TRUE(load_text("5 2  1 2 3  4 5 1").accepted);
    ASSERT_FALSE(build_tree(4));
    ASSERT_FALSE(build_tree(1));
    EXPECT_EQ(nearest_tree_node[1], 0) << "the start node of the new tree is in it";
}

TEST(Builder, SelectionWithNoLinkOutLeavesTheNodeAlone)
{
    ASSERT_TRUE(load_text("2 0").accepted);
    seed_tree(1);
    std::int32_t node = 7;
    EXPECT_EQ(select_nearest(node), NO_EDGE);
    EXPECT_EQ(node, 7);
}

} // namespace
