// The web build's record log: what the loader's own reading told it of a graph
// file, for the page to show. The counts and each record read whole, with the text
// each number came from and what the record did to the tables, and where reading
// stopped. The program's own loader keeps no log.
#pragma once

#include "graph.hpp"
#include "loader.hpp"
#include "number_reader.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// The records that the log keeps; those after them are counted, and still mark a
// kept record for the same pair replaced.
inline constexpr std::int64_t LOGGED_RECORDS = 1000;

// The graph file's bytes as the log has the loader read them: they also keep the
// text of the number being read, from its first character to its last, however
// long the word around it. A 32-bit value takes at most 13 characters
// ("-020000000000"), so only more leading zeros make a number longer than
// NUMBER_TEXT_CHARS: its text then keeps the first and the last NUMBER_TEXT_CHARS / 2
// characters, with "..." for the zeros between.
class LoggedBytes : public FileBytes {
public:
    static constexpr std::size_t NUMBER_TEXT_CHARS = 24;
    using NumberText = std::array<char, NUMBER_TEXT_CHARS + sizeof "...">;

    using FileBytes::FileBytes;

    // As FileBytes's, keeping the byte as part of the number being read.
    void advance()
    {
        keep(static_cast<char>(peek()));
        FileBytes::advance();
    }
    // As FileBytes's; a number read starts here.
    int skip_whitespace()
    {
        number_length_ = 0;
        return FileBytes::skip_whitespace();
    }
    // The text of the characters moved past since the number read started.
    [[nodiscard]] NumberText number_text() const;

private:
    void keep(char c);

    // Every character moved past since the read started, kept or not.
    std::size_t number_length_ = 0;
    // The first characters, then the last: past NUMBER_TEXT_CHARS the second half slides on.
    std::array<char, NUMBER_TEXT_CHARS> number_{};
};

struct LoggedNumber {
    std::int32_t value;
    // The text it was read from, when that is not its value written in decimal: "010"
    // for 8, "0x1F" for 31, "+3" for 3; empty otherwise. Cut as LoggedBytes cuts it.
    LoggedBytes::NumberText text;
    // The byte right after it when that is neither whitespace nor the end of the
    // file: the byte that cut it short, '.' in "5.5", '9' in "09"; 0 otherwise.
    std::int32_t ended_by;
    // Whether that byte is a decimal point, a sign or a digit (one that octal has
    // not, as in "09"), which a reader of the file would take for part of the number.
    bool split;
    // Whether it was read as octal or hexadecimal: two or more characters after its
    // sign, starting with 0 (a lone 0 is decimal).
    bool not_decimal;
};

// What a record did: its cost stored in the graph's cells; a record later in the
// file for the same pair, in either order, replaced it; it links a node to itself,
// on the diagonal, which the builder never reads; or it names node 0 or a node
// above the node count, in cells the builder never reads.
enum class RecordEffect { stored, replaced, self_link, outside };

struct LoggedRecord {
    // The line it starts on.
    std::int64_t line;
    // Its numbers in order; for the counts' row, the node count and the edge count.
    std::array<LoggedNumber, 3> numbers;
    RecordEffect effect;
    // The later record that replaced it; 0 when none did.
    std::int64_t replaced_by;
};

// Where reading stopped: no file could be opened; the file was accepted, after the
// m-th record; it was rejected; or a read of it failed.
enum class ReadingStop { no_file, accepted, rejected, unreadable };

class ReadLog {
public:
    // Row 0 holds the counts (numbers 0 and 1), rows 1 to LOGGED_RECORDS the records
    // from the first.
    std::array<LoggedRecord, LOGGED_RECORDS + 1> rows;
    // The records read whole, kept or not.
    std::int64_t records;
    ReadingStop stop;
    // Where reading stopped. Accepted: the line on which the text after the m-th
    // record starts, or 0 when nothing but whitespace follows it; rejected: the
    // line of the loader's message. Unreadable: the line of the failed read.
    std::int64_t stop_line;
    // The place of the number that was to be read next, as fill_tables counts places
    // (record 0 for the counts); on acceptance, record m + 1, field 0.
    std::int64_t stop_record;
    std::int32_t stop_field;
    // Accepted: the first characters of the text after the m-th record, to the end
    // of its line; rejected: the text where the number that could not be taken
    // starts, as a message shows text. Empty at the end of the file. '?' for each
    // byte that is not printable ASCII.
    std::array<char, 25> stop_text;
    // The loader's message, with its line end; empty when the file was accepted.
    LoadMessage message;

    // Empties the log, as for a file not found.
    void clear();
    // What fill_tables tells: a number it took, at its place.
    void number(LoggedBytes& bytes, std::int64_t record, std::int32_t field, std::int32_t value);
    // The load is over.
    void finish(LoggedBytes& bytes, bool accepted, const Rejection& rejection);

private:
    void keep_failed_text(LoggedBytes& bytes);
    // Counts the record that has just been read whole, sets its effect and marks the
    // kept record it replaces.
    void note_effect(std::int64_t record);

    // The record being read.
    LoggedRecord current;
    // The place of the next number.
    std::int64_t next_record;
    std::int32_t next_field;
    // Where in the current word the next number starts: after the last number when
    // that was cut short, else at the start.
    std::size_t next_start;
    // The record that last wrote each pair's cells, 0 for none.
    std::array<std::array<std::int64_t, TABLE_SLOTS>, TABLE_SLOTS> last_record;
};

extern ReadLog read_log;
