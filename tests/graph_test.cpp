/*
 * Checks the integer reader and the graph loader against exact expectations. Reader cases turn a
 * text into a stream, call read_int on it as often as the case lists results, and then compare
 * what is still unread. Loader cases pass a text to load_text and inspect the outcome it returns,
 * along with the global node_count, edge_count and cost_matrix. Those globals are shared by the
 * loader tests, so each test makes its own load before looking at them, and a test that compares
 * two loads must copy the matrix in between.
 */
#include "example_graph.hpp"
#include "graph_text.hpp"
#include "number_reader.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One read in turn: what it gave, and the value read when it gave a number.
struct Read {
    ReadResult result;
    // Compared only when result is number; for other results the test ignores it.
    std::int32_t value;
};

Read number(std::int32_t value)
{
    return {ReadResult::number, value};
}

// The 0 in these three is filler, since a read without a number is checked against the untouched
// marker instead.
constexpr Read NOT_A_NUMBER{ReadResult::not_a_number, 0};
constexpr Read TOO_LARGE{ReadResult::too_large, 0};
constexpr Read END{ReadResult::end_of_input, 0};

// The reads run in order on one stream, so each starts where the one before stopped: "018" gives 1
// from the octal digits 01, then 8 as a new number.
struct ReaderCase {
    std::string text;
    std::vector<Read> reads;
    // What must still be unread afterwards.
    std::string rest;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case. The cut at 40 bytes keeps long texts from flooding the report.
void PrintTo(const ReaderCase& c, std::ostream* os)
{
    *os << '"' << c.text.substr(0, 40) << '"';
}

class ReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, ReadsFromAStreamAndLeavesTheRestUnread)
{
    const ReaderCase& c = GetParam();
    std::FILE* in = stream_of(c.text);
    // One object serves all reads of the case, so anything it keeps between calls is carried along
    // as in real use.
    StreamBytes bytes{in};
    for (const Read& expected : c.reads) {
        // No case expects 12345, so a failed read that writes to its target, even a 0, shows up.
        constexpr std::int32_t untouched = 12345;
        std::int32_t value = untouched;
        EXPECT_EQ(read_int(bytes, value), expected.result);
        const std::int32_t want = expected.result == ReadResult::number ? expected.value : untouched;
        EXPECT_EQ(value, want) << "a read that gives no number must leave its target alone";
    }
    // Looks at the stream itself, so a byte the reader took too far and did not give back is
    // missed here: after 12 is read from "12abc", the whole "abc" must remain.
    EXPECT_EQ(rest_of(in), c.rest);
    std::fclose(in);
}

// The rests also fix how much a failed read consumes. A sign or a 0x prefix is gone even when no
// digit follows ("- 5" leaves " 5", "0xg" leaves "g"), while a number that is too large is
// consumed to its last digit, so the read after 2147483648 gives 1.
const ReaderCase READER_CASES[] = {
    ReaderCase{"42", {number(42)}, ""},
    ReaderCase{"010", {number(8)}, ""},
    ReaderCase{"0x1A", {number(26)}, ""},
    ReaderCase{"0X1a", {number(26)}, ""},
    ReaderCase{"-7", {number(-7)}, ""},
    ReaderCase{"+3", {number(3)}, ""},
    ReaderCase{"-0x10", {number(-16)}, ""},
    ReaderCase{"0", {number(0)}, ""},
    ReaderCase{"-0", {number(0)}, ""},
    // A 0 not followed by an octal digit or x is a number of its own.
    ReaderCase{"09", {number(0), number(9)}, ""},
    ReaderCase{"018", {number(1), number(8)}, ""},
    ReaderCase{"08", {number(0), number(8)}, ""},
    ReaderCase{"0a", {number(0), NOT_A_NUMBER}, "a"},
    ReaderCase{" \t\n\v\f\r 5 ", {number(5)}, " "},
    ReaderCase{"1 2\n3", {number(1), number(2), number(3)}, ""},
    ReaderCase{"12abc", {number(12), NOT_A_NUMBER}, "abc"},
    ReaderCase{"0x1g", {number(1), NOT_A_NUMBER}, "g"},
    // No digit where one is needed, or no number at all.
    ReaderCase{"abc", {NOT_A_NUMBER}, "abc"},
    ReaderCase{"- 5", {NOT_A_NUMBER}, " 5"},
    ReaderCase{"-\n5", {NOT_A_NUMBER}, "\n5"},
    ReaderCase{"+-1", {NOT_A_NUMBER}, "-1"},
    ReaderCase{"-", {NOT_A_NUMBER}, ""},
    ReaderCase{"0xg", {NOT_A_NUMBER}, "g"},
    ReaderCase{"0x", {NOT_A_NUMBER}, ""},
    // A byte order mark is the loader's business, not the reader's.
    ReaderCase{"\xEF\xBB\xBF"
               "1",
               {NOT_A_NUMBER},
               "\xEF\xBB\xBF"
               "1"},
    ReaderCase{"", {END, END}, ""},
    ReaderCase{"  \n", {END}, ""},
    // The 32-bit signed range, and just beyond it.
    ReaderCase{"2147483647", {number(2147483647)}, ""},
    ReaderCase{"-2147483648", {number(INT32_MIN)}, ""},
    ReaderCase{"-0x80000000", {number(INT32_MIN)}, ""},
    ReaderCase{"017777777777", {number(2147483647)}, ""},
    ReaderCase{"2147483648 1", {TOO_LARGE, number(1)}, ""},
    ReaderCase{"-2147483649", {TOO_LARGE}, ""},
    ReaderCase{"0x80000000", {TOO_LARGE}, ""},
    ReaderCase{"0x100000000", {TOO_LARGE}, ""},
    ReaderCase{"99999999999999999999999", {TOO_LARGE}, ""},
    // 2^64 + 1, which a 64-bit sum that wraps would take for 1.
    ReaderCase{"18446744073709551617", {TOO_LARGE}, ""},
};

INSTANTIATE_TEST_SUITE_P(IntegerSyntax, ReaderTest, testing::ValuesIn(READER_CASES));

TEST(Loader, ExampleFillsTheMatrix)
{
    const LoadOutcome outcome = load_text(EXAMPLE);
    // An assertion that ends the test, because the matrix of a rejected text would only add
    // misleading failures below.
    ASSERT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.messages, "");
    EXPECT_EQ(node_count, 4);
    EXPECT_EQ(edge_count, 5);
    constexpr std::int32_t N = NO_EDGE;
    // Indexed by node number, so row 0 and column 0 are unused by this graph and stay 0. Each link
    // fills two mirrored cells: the cost 3 between 1 and 2 is at [1][2] and [2][1]. The pair 1 and
    // 4 has no record and holds NO_EDGE, while the diagonal holds 0.
    const std::int32_t expected[5][5] = {
        {0, 0, 0, 0, 0}, {0, 0, 3, 1, N}, {0, 3, 0, 1, 2}, {0, 1, 1, 0, 4}, {0, N, 2, 4, 0}};
    // Covers the whole table, so that NO_EDGE or a cost written beyond node 4 is caught too.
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
    // A copy, because the next load overwrites cost_matrix.
    const auto one_per_line = cost_matrix;
    ASSERT_TRUE(load_text("4 5 1 2 3 1 3 1 2 3 1 3 4 4 2 4 2").accepted);
    EXPECT_EQ(cost_matrix, one_per_line);
    // Mixes a tab, CR LF and records broken across lines. The text at the end is accepted because
    // reading stops after the fifth record, the number the edge count gives.
    ASSERT_TRUE(load_text("\t4\r\n5 1\n2\n3 1 3 1 2 3 1 3 4 4 2 4 2 and anything after the records").accepted);
    EXPECT_EQ(cost_matrix, one_per_line);
}

TEST(Loader, LaterRecordForAPairReplacesTheCost)
{
    // The second record names the pair in reverse and costs more, which shows that the last record
    // wins, not the cheapest, and that the order of the nodes does not matter.
    ASSERT_TRUE(load_text("2 2  1 2 5  2 1 7").accepted);
    EXPECT_EQ(cost_matrix[1][2], 7);
    EXPECT_EQ(cost_matrix[2][1], 7);
}

TEST(Loader, NodesZeroAndAboveTheCountStillWriteTheirCells)
{
    // Records may name any node in 0..19 although this graph has only 2; a self link such as 3 3
    // writes its diagonal cell.
    ASSERT_TRUE(load_text("2 3  0 1 5  2 19 6  3 3 9").accepted);
    EXPECT_EQ(node_count, 2);
    EXPECT_EQ(cost_matrix[0][1], 5);
    EXPECT_EQ(cost_matrix[1][0], 5);
    EXPECT_EQ(cost_matrix[19][2], 6);
    EXPECT_EQ(cost_matrix[3][3], 9);
    EXPECT_EQ(cost_matrix[1][2], NO_EDGE);
}

TEST(Loader, StartsFromEmptyTables)
{
    // Five nodes, then four: the 9 stored at [4][5] lies outside the second graph, so only a reset
    // of the full table removes it.
    ASSERT_TRUE(load_text("5 1  4 5 9").accepted);
    ASSERT_TRUE(load_text(EXAMPLE).accepted);
    EXPECT_EQ(cost_matrix[4][5], 0) << "a cell of the earlier graph remains";
    EXPECT_EQ(cost_matrix[5][5], 0);
}

TEST(Loader, SkipsAByteOrderMarkAtTheVeryStart)
{
    ASSERT_TRUE(load_text(EXAMPLE).accepted);
    const auto plain = cost_matrix;
    const LoadOutcome outcome = load_text("\xEF\xBB\xBF" + std::string(EXAMPLE));
    ASSERT_TRUE(outcome.accepted) << outcome.messages;
    EXPECT_EQ(cost_matrix, plain);
    // A mark with nothing after it counts as an empty file, which lacks its node count.
    EXPECT_FALSE(load_text("\xEF\xBB\xBF").accepted);
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the 0.
    EXPECT_FALSE(load_text("4 \xEF\xBB\xBF"
                           "0")
                     .accepted)
        << "a mark is skipped only at the very start";
}

struct RejectCase {
    std::string text;
    // The complete message with its line end, compared exactly.
    const char* message;
};

void PrintTo(const RejectCase& c, std::ostream* os)
{
    *os << '"' << c.text.substr(0, 40) << '"';
}

class RejectedFileTest : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedFileTest, SaysWhatAndWhereAndLeavesTheTablesEmpty)
{
    const RejectCase& c = GetParam();
    const LoadOutcome outcome = load_text(c.text);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.messages, c.message);
    EXPECT_EQ(node_count, 0);
    EXPECT_EQ(edge_count, 0);
    // The value-initialized table is all zeros, so the NO_EDGE cells set up for a graph must be
    // gone as well as the stored costs.
    EXPECT_EQ(cost_matrix, decltype(cost_matrix){}) << "no cell of a rejected file may remain";
}

// A file of many lines whose record on the last one is cut short.
std::string long_file_ending_in(const std::string& last_line, const std::string& line_end = "\r\n")
{
    std::string text = "19 1000" + line_end;
    for (int record = 1; record < 1000; ++record) {
        text += "1 2 " + std::to_string(record) + line_end;
    }
    return text + last_line;
}

const RejectCase REJECT_CASES[] = {
    RejectCase{"", "graf respins: numarul de noduri lipseste (linia 1: sfarsitul fisierului)\n"},
    RejectCase{"\n\n", "graf respins: numarul de noduri lipseste (linia 2: sfarsitul fisierului)\n"},
    RejectCase{"four 5", "graf respins: numarul de noduri nu este un numar (linia 1: \"four\")\n"},
    RejectCase{"\nfour", "graf respins: numarul de noduri nu este un numar (linia 2: \"four\")\n"},
    RejectCase{"\xEF\xBB", "graf respins: numarul de noduri nu este un numar (linia 1: \"??\")\n"},
    RejectCase{"4\xEF\xBB\xBF 5", "graf respins: numarul de muchii nu este un numar (linia 1: \"4???\")\n"},
    RejectCase{"\n 99999999999",
               "graf respins: numarul de noduri nu incape in 32 de biti (linia 2: \"99999999999\")\n"},
    RejectCase{"20 0", "graf respins: numarul de noduri 20 nu este intre 0 si 19 (linia 1: \"20\")\n"},
    RejectCase{"-1 0", "graf respins: numarul de noduri -1 nu este intre 0 si 19 (linia 1: \"-1\")\n"},
    RejectCase{"4\n", "graf respins: numarul de muchii lipseste (linia 1: sfarsitul fisierului)\n"},
    RejectCase{"4 - 1 2 3", "graf respins: numarul de muchii nu este un numar (linia 1: \"-\")\n"},
    RejectCase{"4\n0x100000000",
               "graf respins: numarul de muchii nu incape in 32 de biti (linia 2: \"0x100000000\")\n"},
    RejectCase{"4 -1 1 2 3", "graf respins: numarul de muchii -1 este negativ (linia 1: \"-1\")\n"},
    RejectCase{"4\nx\n", "graf respins: numarul de muchii nu este un numar (linia 2: \"x\")\n"},
    // Too few records: the first one is stored, then the whole file goes.
    RejectCase{"4 2\n1 2 3\n", "graf respins: muchia 2 lipseste (linia 2: sfarsitul fisierului)\n"},
    RejectCase{"4 2\n1 2 3\n1 3", "graf respins: muchia 2 este incompleta (linia 3: sfarsitul fisierului)\n"},
    RejectCase{"4 1\n1", "graf respins: muchia 1 este incompleta (linia 2: sfarsitul fisierului)\n"},
    RejectCase{"4 1\n1 2 x", "graf respins: muchia 1 contine un text care nu este numar (linia 2: \"x\")\n"},
    RejectCase{"4 2\n1 2 3.5 2 3 1", "graf respins: muchia 2 contine un text care nu este numar (linia 2: \"3.5\")\n"},
    RejectCase{"4 1\n1 2 \x1b[2J", "graf respins: muchia 1 contine un text care nu este numar (linia 2: \"?[2J\")\n"},
    RejectCase{"4 1\n1 2 \x7f", "graf respins: muchia 1 contine un text care nu este numar (linia 2: \"?\")\n"},
    RejectCase{"4 1\n1 2 2147483648",
               "graf respins: muchia 1 contine un numar care nu incape in 32 de biti (linia 2: \"2147483648\")\n"},
    RejectCase{"4 1\n1 2 12345678901234567890",
               "graf respins: muchia 1 contine un numar care nu incape in 32 de biti (linia 2: \"123456789012...\")\n"},
    RejectCase{"4 1\n1 2 123456789012",
               "graf respins: muchia 1 contine un numar care nu incape in 32 de biti (linia 2: \"123456789012\")\n"},
    RejectCase{"4 2\n1 2 3\n1 20 3",
               "graf respins: muchia 2 are nodul 20, in afara intervalului 0..19 (linia 3: \"20\")\n"},
    RejectCase{"4 1 -1 2 3", "graf respins: muchia 1 are nodul -1, in afara intervalului 0..19 (linia 1: \"-1\")\n"},
    RejectCase{"4 1\r\n1 0x63 3",
               "graf respins: muchia 1 are nodul 99, in afara intervalului 0..19 (linia 2: \"0x63\")\n"},
    RejectCase{long_file_ending_in("1 2"),
               "graf respins: muchia 1000 este incompleta (linia 1001: sfarsitul fisierului)\n"},
    RejectCase{long_file_ending_in("1 2 seven\n"),
               "graf respins: muchia 1000 contine un text care nu este numar (linia 1001: \"seven\")\n"},
    // A line ends at LF, at CR LF and at a lone CR, each once.
    RejectCase{long_file_ending_in("1 2", "\r"),
               "graf respins: muchia 1000 este incompleta (linia 1001: sfarsitul fisierului)\n"},
    RejectCase{"\r\rfour", "graf respins: numarul de noduri nu este un numar (linia 3: \"four\")\n"},
    RejectCase{"4 2\r1 2 3\r\n\n\r1 x", "graf respins: muchia 2 contine un text care nu este numar (linia 5: \"x\")\n"},
    RejectCase{"4 2\n\r1 2 3\r", "graf respins: muchia 2 lipseste (linia 3: sfarsitul fisierului)\n"},
    RejectCase{"4\r\n\r", "graf respins: numarul de muchii lipseste (linia 2: sfarsitul fisierului)\n"},
};

// The prefix gives names like Loader/RejectedFileTest, so the filter Loader* runs these cases
// together with the plain Loader tests.
INSTANTIATE_TEST_SUITE_P(Loader, RejectedFileTest, testing::ValuesIn(REJECT_CASES));

} // namespace
