#include "graph_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct ReaderCase {
    const char* text;
    // One entry per read in turn: the value read, or nullopt for a failed read.
    std::vector<std::optional<std::int32_t>> reads;
    // What must still be unread afterwards.
    const char* rest;
};

class ReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, ReadsInTurnAndLeavesTheRestUnread)
{
    const ReaderCase& c = GetParam();
    std::FILE* in = stream_of(c.text);
    for (const auto& expected : c.reads) {
        std::int32_t value = 12345;
        const bool ok = read_int(in, value);
        ASSERT_EQ(ok, expected.has_value()) << "text: " << c.text;
        EXPECT_EQ(value, expected.value_or(12345)) << "a failed read must leave its target alone";
    }
    EXPECT_EQ(rest_of(in), c.rest);
    std::fclose(in);
}

const ReaderCase READER_CASES[] = {
    ReaderCase{"42", {42}, ""},
    ReaderCase{"010", {8}, ""},
    ReaderCase{"0x1A", {26}, ""},
    ReaderCase{"0X1a", {26}, ""},
    ReaderCase{"-7", {-7}, ""},
    ReaderCase{"+3", {3}, ""},
    ReaderCase{"-0x10", {-16}, ""},
    ReaderCase{"0", {0}, ""},
    ReaderCase{"-0", {0}, ""},
    // A 0 not followed by an octal digit or x is a number of its own.
    ReaderCase{"09", {0, 9}, ""},
    ReaderCase{"018", {1, 8}, ""},
    ReaderCase{"0a", {0, std::nullopt}, "a"},
    ReaderCase{" \t\n\v\f\r 5 ", {5}, " "},
    ReaderCase{"1 2\n3", {1, 2, 3}, ""},
    ReaderCase{"12abc", {12, std::nullopt}, "abc"},
    ReaderCase{"0x1g", {1, std::nullopt}, "g"},
    // Failures: no digit where one is needed, or no number at all.
    ReaderCase{"abc", {std::nullopt}, "abc"},
    ReaderCase{"- 5", {std::nullopt}, " 5"},
    ReaderCase{"-\n5", {std::nullopt}, "\n5"},
    ReaderCase{"+-1", {std::nullopt}, "-1"},
    ReaderCase{"0xg", {std::nullopt}, "g"},
    ReaderCase{"0x", {std::nullopt}, ""},
    ReaderCase{"", {std::nullopt}, ""},
    ReaderCase{"  \n", {std::nullopt}, ""},
    // The 32-bit signed range, and just beyond it.
    ReaderCase{"2147483647", {2147483647}, ""},
    ReaderCase{"-2147483648", {INT32_MIN}, ""},
    ReaderCase{"-0x80000000", {INT32_MIN}, ""},
    ReaderCase{"017777777777", {2147483647}, ""},
    ReaderCase{"2147483648 1", {std::nullopt}, " 1"},
    ReaderCase{"-2147483649", {std::nullopt}, ""},
    ReaderCase{"0x80000000", {std::nullopt}, ""},
    ReaderCase{"0x100000000", {std::nullopt}, ""},
    ReaderCase{"99999999999999999999999", {std::nullopt}, ""},
};

INSTANTIATE_TEST_SUITE_P(IntegerSyntax, ReaderTest, testing::ValuesIn(READER_CASES));

const char* const EXAMPLE = "4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n";

TEST(Loader, ExampleFillsTheMatrix)
{
    const LoadOutcome outcome = load_text(EXAMPLE);
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(node_count, 4);
    EXPECT_EQ(edge_count, 5);
    constexpr std::int32_t N = NO_EDGE;
    const std::int32_t expected[5][5] = {
        {0, 0, 0, 0, 0}, {0, 0, 3, 1, N}, {0, 3, 0, 1, 2}, {0, 1, 1, 0, 4}, {0, N, 2, 4, 0}};
    for (int i = 0; i < TABLE_SLOTS; ++i) {
        for (int j = 0; j < TABLE_SLOTS; ++j) {
            const std::int32_t want = i < 5 && j < 5 ? expected[i][j] : 0;
            EXPECT_EQ(cost_matrix[i][j], want) << "cell " << i << "," << j;
        }
    }
}

TEST(Loader, LineStructureCarriesNoMeaning)
{
    ASSERT_TRUE(load_text(EXAMPLE).accepted);
    const auto one_per_line = cost_matrix;
    ASSERT_TRUE(load_text("4 5 1 2 3 1 3 1 2 3 1 3 4 4 2 4 2").accepted);
    EXPECT_EQ(cost_matrix, one_per_line);
    ASSERT_TRUE(load_text("\t4\r\n5 1\n2\n3 1 3 1 2 3 1 3 4 4 2 4 2 and anything after the records").accepted);
    EXPECT_EQ(cost_matrix, one_per_line);
}

TEST(Loader, LaterRecordForAPairReplacesTheCost)
{
    ASSERT_TRUE(load_text("2 2  1 2 5  2 1 7").accepted);
    EXPECT_EQ(cost_matrix[1][2], 7);
    EXPECT_EQ(cost_matrix[2][1], 7);
}

TEST(Loader, NodesZeroAndAboveTheCountStillWriteTheirCells)
{
    ASSERT_TRUE(load_text("2 3  0 1 5  2 19 6  3 3 9").accepted);
    EXPECT_EQ(node_count, 2);
    EXPECT_EQ(cost_matrix[0][1], 5);
    EXPECT_EQ(cost_matrix[1][0], 5);
    EXPECT_EQ(cost_matrix[19][2], 6);
    EXPECT_EQ(cost_matrix[3][3], 9);
    EXPECT_EQ(cost_matrix[1][2], NO_EDGE);
}

TEST(Loader, NegativeEdgeCountReadsNoRecords)
{
    ASSERT_TRUE(load_text("2 -1 1 2 5").accepted);
    EXPECT_EQ(cost_matrix[1][2], NO_EDGE);
}

struct RejectCase {
    const char* text;
    const char* message;
};

class RejectedFileTest : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFileTest, SaysWhyAndLeavesTheTablesEmpty)
{
    const RejectCase& c = GetParam();
    const LoadOutcome outcome = load_text(c.text);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.messages, c.message);
    EXPECT_EQ(node_count, 0);
    EXPECT_EQ(edge_count, 0);
    EXPECT_EQ(cost_matrix, decltype(cost_matrix){}) << "no cell of a rejected file may remain";
}

const RejectCase REJECT_CASES[] = {
    RejectCase{"", "graf respins: numarul de noduri lipseste sau nu este valid\n"},
    RejectCase{"four 5", "graf respins: numarul de noduri lipseste sau nu este valid\n"},
    RejectCase{"20 0", "graf respins: numarul de noduri 20 nu este intre 0 si 19\n"},
    RejectCase{"-1 0", "graf respins: numarul de noduri -1 nu este intre 0 si 19\n"},
    RejectCase{"4", "graf respins: numarul de muchii lipseste sau nu este valid\n"},
    RejectCase{"4 - 1 2 3", "graf respins: numarul de muchii lipseste sau nu este valid\n"},
    // Too few records: the first one is stored, then the whole file goes.
    RejectCase{"4 2 1 2 3", "graf respins: muchia 2 lipseste sau nu este valida\n"},
    RejectCase{"4 2 1 2 3 1 3", "graf respins: muchia 2 lipseste sau nu este valida\n"},
    RejectCase{"4 1 1 2 x", "graf respins: muchia 1 lipseste sau nu este valida\n"},
    RejectCase{"4 1 1 2 2147483648", "graf respins: muchia 1 lipseste sau nu este valida\n"},
    RejectCase{"4 2 1 2 3 1 20 3", "graf respins: muchia 2 are nodul 20, in afara intervalului 0..19\n"},
    RejectCase{"4 1 -1 2 3", "graf respins: muchia 1 are nodul -1, in afara intervalului 0..19\n"},
    RejectCase{"4 1 1 99 3", "graf respins: muchia 1 are nodul 99, in afara intervalului 0..19\n"},
};

INSTANTIATE_TEST_SUITE_P(Loader, RejectedFileTest, testing::ValuesIn(REJECT_CASES));

} // namespace
