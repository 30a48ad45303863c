// The loader's reading, for graph.cpp's loader and the web build's record log
// (read_log.cpp), which reads through the same functions. fill_tables tells a log
// each number it takes: graph.cpp's log keeps nothing, so that its calls compile to
// nothing, and the record log keeps what the page shows.
#pragma once

#include "graph.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

inline bool is_whitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes of the graph file, from a buffer of the loader's own, with what a
// message needs kept as they are read: the line, and the first characters of the
// word being read. Nothing is read after a read has failed.
class FileBytes {
public:
    // The most characters of a word that a message shows.
    static constexpr std::size_t EXCERPT_CHARS = 12;
    using Excerpt = std::array<char, EXCERPT_CHARS + sizeof "...">;

    explicit FileBytes(std::FILE* source) : stream_(source) {}

    // Moves past a UTF-8 byte order mark at the very start, as some editors write one.
    void skip_byte_order_mark();
    // The byte the read stands on, or EOF at the end of the file or after a failed read.
    int peek() { return next_ != end_ || refill() ? *next_ : EOF; }
    // Moves past the byte that peek gave, as the next character of the current word.
    void advance()
    {
        // Past the first EXCERPT_CHARS, one more tells that the word is longer.
        if (word_length_ <= EXCERPT_CHARS) {
            word_[word_length_] = static_cast<char>(*next_);
            ++word_length_;
        }
        ++next_;
    }
    // Moves past whitespace; returns the first other byte, which starts a new word
    // if there was whitespace before it, or EOF.
    int skip_whitespace();

    // The line being read: each line end (LF, CR LF or a lone CR) counts once it is
    // passed, so an end of the file or a failed read right after a line end is still
    // on the line that it ends.
    [[nodiscard]] std::int64_t line() const { return line_; }
    // The characters of the current word moved past so far, as they are: at most
    // EXCERPT_CHARS + 1 of them.
    [[nodiscard]] std::string_view word() const { return {word_.data(), word_length_}; }
    // The current word as a message shows it: at most EXCERPT_CHARS characters, "..."
    // when it is longer, and '?' for each byte that is not printable ASCII. Reads on
    // to the word's end, or far enough to tell that it is longer.
    Excerpt excerpt();
    // Whether a read of the file has failed.
    [[nodiscard]] bool failed() const { return std::ferror(stream_) != 0; }

private:
    bool refill();

    std::FILE* stream_;
    // Left uninitialised: only the bytes that a read has filled are looked at.
    std::array<unsigned char, 4096> buffer_;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    std::int64_t line_ = 1;
    std::size_t word_length_ = 0;
    std::array<char, EXCERPT_CHARS + 1> word_{};
};

inline int FileBytes::skip_whitespace()
{
    int c = peek();
    if (!is_whitespace(c)) {
        // The current word goes on, or the file has ended.
        return c;
    }
    while (is_whitespace(c)) {
        ++next_;
        const int after = peek();
        // A line end is passed once a byte follows it; CR LF is one line end.
        if (after != EOF && (c == '\n' || (c == '\r' && after != '\n'))) {
            ++line_;
        }
        c = after;
    }
    word_length_ = 0;
    return c;
}

// Kept text as a message shows it: at most FileBytes::EXCERPT_CHARS characters,
// "..." when there are more, and '?' for each byte that is not printable ASCII.
FileBytes::Excerpt excerpt_of(std::string_view kept);

// Defined for StreamBytes and FileBytes.
template <typename Bytes>
ReadResult read_number(Bytes& in, std::int32_t& value);
extern template ReadResult read_number(FileBytes& in, std::int32_t& value);

// Why a file is rejected, in the words of its message.
struct Rejection {
    std::array<char, 96> problem;
    // Whether the file ended first; otherwise the message shows the word where reading stopped.
    bool at_end;
};

// Each fills rejection and returns false: for a count that could not be read (count
// names it), a node count outside the tables or a negative edge count; for a number
// of a record that could not be read (first tells whether it opens the record) or a
// node outside the tables, which is reported as soon as it is read, so that the
// excerpt shows it.
bool reject_count(Rejection& rejection, const char* count, ReadResult result);
bool reject_node_count(Rejection& rejection);
bool reject_edge_count(Rejection& rejection);
bool reject_record(Rejection& rejection, std::int64_t record, bool first, ReadResult result);
bool reject_node(Rejection& rejection, std::int64_t record, std::int32_t node);

inline bool is_table_node(std::int32_t node)
{
    return node >= 0 && node <= MAX_NODE;
}

// The loader's reading: fills the tables from the file, or stops at the first
// thing it cannot use and says why in rejection. Each number it takes, it tells
// log.number with its place: record 0 for the counts (field 0 the nodes', 1 the
// edges'), records from 1 with fields 0 and 1 for the nodes and 2 for the cost.
template <typename Log>
bool fill_tables(FileBytes& bytes, Rejection& rejection, Log& log)
{
    clear_graph();
    bytes.skip_byte_order_mark();

    ReadResult result = read_number(bytes, node_count);
    if (result != ReadResult::number) {
        return reject_count(rejection, "noduri", result);
    }
    if (!is_table_node(node_count)) {
        return reject_node_count(rejection);
    }
    log.number(bytes, 0, 0, node_count);
    result = read_number(bytes, edge_count);
    if (result != ReadResult::number) {
        return reject_count(rejection, "muchii", result);
    }
    if (edge_count < 0) {
        return reject_edge_count(rejection);
    }
    log.number(bytes, 0, 1, edge_count);

    // Every row of a node starts as no links to the graph's nodes, and 0 to itself.
    CostRow unlinked{};
    std::fill_n(unlinked.begin() + 1, node_count, NO_EDGE);
    for (std::int32_t i = 1; i <= node_count; ++i) {
        cost_matrix[i] = unlinked;
        cost_matrix[i][i] = 0;
    }

    // 64 bits, so that counting up to the largest edge_count cannot wrap.
    for (std::int64_t record = 1; record <= edge_count; ++record) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t cost = 0;
        if (result = read_number(bytes, x); result != ReadResult::number) {
            return reject_record(rejection, record, true, result);
        }
        if (!is_table_node(x)) {
            return reject_node(rejection, record, x);
        }
        log.number(bytes, record, 0, x);
        if (result = read_number(bytes, y); result != ReadResult::number) {
            return reject_record(rejection, record, false, result);
        }
        if (!is_table_node(y)) {
            return reject_node(rejection, record, y);
        }
        log.number(bytes, record, 1, y);
        if (result = read_number(bytes, cost); result != ReadResult::number) {
            return reject_record(rejection, record, false, result);
        }
        log.number(bytes, record, 2, cost);
        cost_matrix[y][x] = cost;
        cost_matrix[x][y] = cost;
    }
    return true;
}

// The loader's one line for a rejected file, or for a file that could not be read.
using LoadMessage = std::array<char, 192>;

// Ends a load: when the file was not filled in or a read of it failed, writes what
// is wrong and where into message as one line, empties the tables and returns
// false; otherwise returns true.
bool finish_load(FileBytes& bytes, bool filled, const Rejection& rejection, LoadMessage& message);

// Loads the file, telling log each number taken (see fill_tables), then
// log.finish(bytes, accepted, rejection) once the load is over.
template <typename Log>
bool load_with_log(std::FILE* in, LoadMessage& message, Log& log)
{
    FileBytes bytes{in};
    Rejection rejection{};
    const bool filled = fill_tables(bytes, rejection, log);
    const bool accepted = finish_load(bytes, filled, rejection, message);
    log.finish(bytes, accepted, rejection);
    return accepted;
}
