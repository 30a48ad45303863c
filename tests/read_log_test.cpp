/*
 * Loads small graph texts twice, once with the plain loader and once with load_graph_logged, and
 * compares the read_log that the second leaves with a hand-written account of the same text. An
 * account has three parts: the rows read, notes on numbers with an unusual spelling or ending, and
 * the place where reading stopped. The results live in the globals cost_matrix and read_log, so a
 * test must copy or check them before the next load. Two tests after the table cover what single
 * small files cannot: more records than the log keeps, and a second load after a first.
 */
#include "example_graph.hpp"
#include "graph_text.hpp"
#include "logged_load.hpp"
#include "read_log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row of the log: the counts' row first, then each record read whole.
struct Row {
    std::int64_t line;
    // The counts' row fills only the first two; its third value is never compared.
    std::array<std::int32_t, 3> values;
    RecordEffect effect = RecordEffect::stored;
    // Number of the next record naming the same pair in either direction, 0 when there is none. It
    // is the next one, not the last: in repeated_pair, record 1 is replaced by 3, and 3 by 4.
    std::int64_t replaced_by = 0;
};

// A number read from other text than its value in decimal, or cut short; every
// number not named reads as its value in decimal and ends at whitespace or the end.
struct Note {
    // 0 means the counts' row; the records count from 1, as in the log's rows.
    std::int64_t record;
    // Position within the row, counted from 0.
    std::int32_t field;
    // Empty when the number is spelled as its plain decimal value, so +3 needs its text here
    // although it is decimal.
    std::string text;
    // The character right after the number when that is neither whitespace nor the end, otherwise
    // 0.
    char ended_by = 0;
    // Set when reading went on into the rest of the word for the next number. In 3x as the last
    // cost wanted, x ends the number but nothing more is read, so this stays false.
    bool split = false;
    bool not_decimal = false;
};

struct LogCase {
    const char* name;
    std::string text;
    // Empty when the counts themselves were rejected; otherwise one more than the number of
    // records.
    std::vector<Row> rows;
    std::vector<Note> notes;
    ReadingStop stop;
    // 0 when the file was accepted and nothing but whitespace was left after the last record.
    std::int64_t stop_line;
    // One past the last record read whole, for accepted files too: five records give 6. It is 0
    // when reading stopped in the counts.
    std::int64_t stop_record;
    // Position, from 0, of the number that could not be taken; 0 for an accepted file.
    std::int32_t stop_field;
    // The rejected word, or the passed-over text of an accepted file. It starts past leading
    // whitespace and shows the control character \x01 as ?. It is empty when the file simply
    // ended.
    std::string stop_text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LogCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr auto REPLACED = RecordEffect::replaced;
constexpr auto SELF = RecordEffect::self_link;
constexpr auto OUTSIDE = RecordEffect::outside;

class ReadLogTest : public testing::TestWithParam<LogCase> {};

TEST_P(ReadLogTest, KeepsEachRecordAndWhereReadingStopped)
{
    const LogCase& c = GetParam();
    const LoadOutcome loaded = load_text(c.text);
    // A copy, because the logged load below works on the same global matrix.
    const auto loaded_costs = cost_matrix;
    // A fresh stream over the same text: load_text has closed the one it read.
    std::FILE* in = stream_of(c.text);
    const bool accepted = load_graph_logged(in);
    std::fclose(in);

    // The log watches the loader's own reading, which it leaves as it is.
    EXPECT_EQ(accepted, loaded.accepted);
    // The log's message must equal everything the plain loader wrote to its message stream, which
    // load_text collected.
    EXPECT_EQ(read_log.message.data(), loaded.messages);
    EXPECT_EQ(cost_matrix, loaded_costs);

    // The counts' row, when the counts were read, and then the records.
    ASSERT_EQ(read_log.records, c.rows.empty() ? 0 : static_cast<std::int64_t>(c.rows.size()) - 1);
    // Reached only when the record counts agree. Index 0 is the counts' row on both sides, so k is
    // also the record number.
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
        const LoggedRecord& logged = read_log.rows[k];
        const Row& want = c.rows[k];
        EXPECT_EQ(logged.line, want.line) << "record " << k;
        const std::size_t fields = k == 0 ? 2 : 3;
        for (std::size_t f = 0; f < fields; ++f) {
            EXPECT_EQ(logged.numbers[f].value, want.values[f]) << "record " << k << ", field " << f;
        }
        // The counts' row links no nodes, so its effect is not checked.
        if (k > 0) {
            EXPECT_EQ(logged.effect, want.effect) << "record " << k;
            EXPECT_EQ(logged.replaced_by, want.replaced_by) << "record " << k;
        }
    }
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
        for (std::int32_t f = 0; f < (k == 0 ? 2 : 3); ++f) {
            // Starts from the ordinary expectation of no kept text, no ending character and both
            // flags false; a matching note replaces it whole. A number that the log marks without
            // a note in the table therefore fails too.
            Note want{static_cast<std::int64_t>(k), f, ""};
            for (const Note& note : c.notes) {
                if (note.record == want.record && note.field == f) {
                    want = note;
                }
            }
            const LoggedNumber& logged = read_log.rows[k].numbers[f];
            EXPECT_EQ(logged.text.data(), want.text) << "record " << k << ", field " << f;
            EXPECT_EQ(logged.ended_by, want.ended_by) << "record " << k << ", field " << f;
            EXPECT_EQ(logged.split, want.split) << "record " << k << ", field " << f;
            EXPECT_EQ(logged.not_decimal, want.not_decimal) << "record " << k << ", field " << f;
        }
    }

    EXPECT_EQ(read_log.stop, c.stop);
    EXPECT_EQ(read_log.stop_line, c.stop_line);
    EXPECT_EQ(read_log.stop_record, c.stop_record);
    EXPECT_EQ(read_log.stop_field, c.stop_field);
    EXPECT_EQ(read_log.stop_text.data(), c.stop_text);
}

const Row EXAMPLE_ROWS[] = {{1, {4, 5}},    {2, {1, 2, 3}}, {3, {1, 3, 1}},
                            {4, {2, 3, 1}}, {5, {3, 4, 4}}, {6, {2, 4, 2}}};

const LogCase LOG_CASES[] = {
    LogCase{
        "example", EXAMPLE, {std::begin(EXAMPLE_ROWS), std::end(EXAMPLE_ROWS)}, {}, ReadingStop::accepted, 0, 6, 0, ""},
    // m is one short: the tree link after the 4th record is passed over.
    LogCase{"m_too_small",
            "4 4\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n",
            {{1, {4, 4}}, {2, {1, 2, 3}}, {3, {1, 3, 1}}, {4, {2, 3, 1}}, {5, {3, 4, 4}}},
            {},
            ReadingStop::accepted,
            6,
            5,
            0,
            "2 4 2"},
    LogCase{"node_above_n",
            "3 3\n1 2 5\n2 4 1\n4 1 2\n",
            {{1, {3, 3}}, {2, {1, 2, 5}}, {3, {2, 4, 1}, OUTSIDE}, {4, {4, 1, 2}, OUTSIDE}},
            {},
            ReadingStop::accepted,
            0,
            4,
            0,
            ""},
    LogCase{"node_zero",
            "3 2\n0 1 5\n1 2 1\n",
            {{1, {3, 2}}, {2, {0, 1, 5}, OUTSIDE}, {3, {1, 2, 1}}},
            {},
            ReadingStop::accepted,
            0,
            3,
            0,
            ""},
    // The third record names the first one's pair the other way round.
    LogCase{"repeated_pair",
            "3 4\n1 2 5\n2 3 1\n2 1 7\n1 2 9\n",
            {{1, {3, 4}}, {2, {1, 2, 5}, REPLACED, 3}, {3, {2, 3, 1}}, {4, {2, 1, 7}, REPLACED, 4}, {5, {1, 2, 9}}},
            {},
            ReadingStop::accepted,
            0,
            5,
            0,
            ""},
    LogCase{"self_link",
            "3 2\n1 1 5\n1 2 1\n",
            {{1, {3, 2}}, {2, {1, 1, 5}, SELF}, {3, {1, 2, 1}}},
            {},
            ReadingStop::accepted,
            0,
            3,
            0,
            ""},
    // The counts are numbers like any other; a lone 0 and -7 are decimal.
    LogCase{"octal_hexadecimal_signed",
            "04 3\n1 2 010\n2 3 0x1F\n+3 0 -7\n",
            {{1, {4, 3}}, {2, {1, 2, 8}}, {3, {2, 3, 31}}, {4, {3, 0, -7}, OUTSIDE}},
            {{0, 0, "04", 0, false, true}, {1, 2, "010", 0, false, true}, {2, 2, "0x1F", 0, false, true}, {3, 0, "+3"}},
            ReadingStop::accepted,
            0,
            4,
            0,
            ""},
    // 5.5 in the 6th record: the 6th takes the cost 5, and the 7th starts at .5.
    LogCase{
        "decimal_point_in_the_sixth_record",
        "4 7\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n1 4 5.5\n3 1 2\n",
        {{1, {4, 7}}, {2, {1, 2, 3}}, {3, {1, 3, 1}}, {4, {2, 3, 1}}, {5, {3, 4, 4}}, {6, {2, 4, 2}}, {7, {1, 4, 5}}},
        {{6, 2, "", '.', true}},
        ReadingStop::rejected,
        7,
        7,
        0,
        ".5"},
    // 09 is 0, then 9; 5-3 is 5, then -3.
    LogCase{"numbers_cut_short",
            "3 2\n1 2 09\n5-3 2\n",
            {{1, {3, 2}}, {2, {1, 2, 0}}, {2, {9, 5, -3}, OUTSIDE}},
            {{1, 2, "", '9', true}, {2, 1, "", '-', true}},
            ReadingStop::accepted,
            3,
            3,
            0,
            "2"},
    // Each number's text is its own, however far into its word it starts.
    LogCase{"hexadecimal_late_in_a_word",
            "3 1\n1+2+0x7fffffff\n",
            {{1, {3, 1}}, {2, {1, 2, 2147483647}}},
            {{1, 0, "", '+', true}, {1, 1, "+2", '+', true}, {1, 2, "+0x7fffffff", 0, false, true}},
            ReadingStop::accepted,
            0,
            2,
            0,
            ""},
    // Reading stops past the first characters of a word, which the loader's message keeps.
    LogCase{"rejected_late_in_a_word",
            "3 3\n1+2+3+1+3+1+2+3+x\n",
            {{1, {3, 3}}, {2, {1, 2, 3}}, {2, {1, 3, 1}}},
            {{1, 0, "", '+', true},
             {1, 1, "+2", '+', true},
             {1, 2, "+3", '+', true},
             {2, 0, "+1", '+', true},
             {2, 1, "+3", '+', true},
             {2, 2, "+1", '+', true}},
            ReadingStop::rejected,
            2,
            3,
            2,
            "+x"},
    LogCase{"octal_late_in_a_word",
            "3 3\n1+2+3+1+3+1+2+3+010\n",
            {{1, {3, 3}}, {2, {1, 2, 3}}, {2, {1, 3, 1}}, {2, {2, 3, 8}}},
            {{1, 0, "", '+', true},
             {1, 1, "+2", '+', true},
             {1, 2, "+3", '+', true},
             {2, 0, "+1", '+', true},
             {2, 1, "+3", '+', true},
             {2, 2, "+1", '+', true},
             {3, 0, "+2", '+', true},
             {3, 1, "+3", '+', true},
             {3, 2, "+010", 0, false, true}},
            ReadingStop::accepted,
            0,
            4,
            0,
            ""},
    // The longest text of a 32-bit value; then leading zeros up to the most kept
    // whole, and past it, where only zeros are left out.
    LogCase{"longest_texts",
            "3 2\n1 2 -020000000000\n000000000000000000000003 2 0x000000000000000000000000001F\n",
            {{1, {3, 2}}, {2, {1, 2, INT32_MIN}}, {3, {3, 2, 31}}},
            {{1, 2, "-020000000000", 0, false, true},
             {2, 0, "000000000000000000000003", 0, false, true},
             {2, 2, "0x0000000000...00000000001F", 0, false, true}},
            ReadingStop::accepted,
            0,
            3,
            0,
            ""},
    LogCase{"rejected_word",
            "4 2\n1 2 3\n1 three 4\n",
            {{1, {4, 2}}, {2, {1, 2, 3}}},
            {},
            ReadingStop::rejected,
            3,
            2,
            1,
            "three"},
    LogCase{"rejected_node",
            "4 2\n1 2 3\n1 0x14 4\n",
            {{1, {4, 2}}, {2, {1, 2, 3}}},
            {},
            ReadingStop::rejected,
            3,
            2,
            1,
            "0x14"},
    LogCase{"passed_over_after_a_split",
            "4 1\n1 2 3x\n",
            {{1, {4, 1}}, {2, {1, 2, 3}}},
            {{1, 2, "", 'x'}},
            ReadingStop::accepted,
            2,
            2,
            0,
            "x"},
    LogCase{"ends_inside_a_record",
            "4 2\n1 2 3\n1\n",
            {{1, {4, 2}}, {2, {1, 2, 3}}},
            {},
            ReadingStop::rejected,
            3,
            2,
            1,
            ""},
    // The line ends of each form count once each.
    LogCase{"lf",
            "3 2\n1 2 5\n\n2 3 1\n7 7\n",
            {{1, {3, 2}}, {2, {1, 2, 5}}, {4, {2, 3, 1}}},
            {},
            ReadingStop::accepted,
            5,
            3,
            0,
            "7 7"},
    LogCase{"cr_lf",
            "3 2\r\n1 2 5\r\n\r\n2 3 1\r\n7 7\r\n",
            {{1, {3, 2}}, {2, {1, 2, 5}}, {4, {2, 3, 1}}},
            {},
            ReadingStop::accepted,
            5,
            3,
            0,
            "7 7"},
    LogCase{"cr",
            "3 2\r1 2 5\r\r2 3 1\r7 7\r",
            {{1, {3, 2}}, {2, {1, 2, 5}}, {4, {2, 3, 1}}},
            {},
            ReadingStop::accepted,
            5,
            3,
            0,
            "7 7"},
    LogCase{
        "record_across_lines", "3 1\n1\n2\r\n5", {{1, {3, 1}}, {2, {1, 2, 5}}}, {}, ReadingStop::accepted, 0, 2, 0, ""},
    LogCase{
        "no_line_end_at_the_end", "3 1\n1 2 5", {{1, {3, 1}}, {2, {1, 2, 5}}}, {}, ReadingStop::accepted, 0, 2, 0, ""},
    LogCase{"passed_over_without_a_line_end",
            "3 1\n1 2 5\n\t2 3 \x01",
            {{1, {3, 1}}, {2, {1, 2, 5}}},
            {},
            ReadingStop::accepted,
            3,
            2,
            0,
            "2 3 ?"},
    LogCase{"no_records", "3 0 1 2 3", {{1, {3, 0}}}, {}, ReadingStop::accepted, 1, 1, 0, "1 2 3"},
    LogCase{"rejected_count", "3 -1\n", {}, {}, ReadingStop::rejected, 1, 0, 1, "-1"},
};

// The case name becomes the last part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, ReadLogTest, testing::ValuesIn(LOG_CASES),
                         [](const testing::TestParamInfo<LogCase>& info) { return std::string(info.param.name); });

// Past the records it keeps, the log counts the records and still marks a kept one replaced.
TEST(ReadLog, KeepsTheFirstRecordsAndCountsTheRest)
{
    // Two past the limit, so that both the replacing of the last kept record and the final record
    // fall beyond what is kept.
    const std::int64_t records = LOGGED_RECORDS + 2;
    std::string text = "3 " + std::to_string(records) + "\n1 2 4\n";
    // Records 2 to LOGGED_RECORDS + 1 all name the pair 2 3, so each is replaced by the one after
    // it, except the last.
    for (std::int64_t record = 2; record < records; ++record) {
        text += "2 3 " + std::to_string(record) + "\n";
    }
    // The final record names record 1's pair the other way round, so a record that is not kept has
    // to mark the first kept one.
    text += "2 1 6\n";
    std::FILE* in = stream_of(text);
    ASSERT_TRUE(load_graph_logged(in));
    std::fclose(in);
    EXPECT_EQ(read_log.records, records);
    EXPECT_EQ(read_log.rows[1].effect, RecordEffect::replaced);
    EXPECT_EQ(read_log.rows[1].replaced_by, records);
    // The last kept record is replaced by the first one that is not kept.
    EXPECT_EQ(read_log.rows[LOGGED_RECORDS].replaced_by, LOGGED_RECORDS + 1);
    EXPECT_EQ(read_log.stop_record, records + 1);
}

// A load starts a new log: nothing of the last file's remains.
TEST(ReadLog, StartsAfresh)
{
    // Leaves traces to look for: record 1 marked as replaced by 2, and in row 2 the cost 8 with
    // its text 010.
    std::FILE* first = stream_of("3 2\n1 2 5\n1 2 010\n");
    ASSERT_TRUE(load_graph_logged(first));
    std::fclose(first);
    // Repeats record 1 unchanged but has no second record, so row 2 can be empty only if the new
    // load cleared it.
    std::FILE* second = stream_of("3 1\n1 2 5\n");
    ASSERT_TRUE(load_graph_logged(second));
    std::fclose(second);
    EXPECT_EQ(read_log.records, 1);
    EXPECT_EQ(read_log.rows[1].effect, RecordEffect::stored);
    EXPECT_EQ(read_log.rows[1].replaced_by, 0);
    EXPECT_EQ(read_log.rows[2].numbers[2].value, 0);
    EXPECT_STREQ(read_log.rows[2].numbers[2].text.data(), "");
}

} // namespace
