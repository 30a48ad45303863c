// The loader of "arbminim.txt" and its rejections: it fills the graph tables from
// the file's numbers, or stops at the first thing it cannot use, says why in one
// line and leaves the tables empty; it never writes outside them. Its reading
// tells a log each number it takes: the program's own log keeps nothing, so that
// its calls compile to nothing, and the web build's record log keeps what the
// page shows.
#pragma once

#include "graph.hpp"
#include "number_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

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

// The loader's reading: fills the tables from the file's bytes (a FileBytes, or a
// source that does as it does and keeps more for its log), or stops at the first
// thing it cannot use and says why in rejection. Each number it takes, it tells
// log.number with its place: record 0 for the counts (field 0 the nodes', 1 the
// edges'), records from 1 with fields 0 and 1 for the nodes and 2 for the cost.
template <typename Bytes, typename Log>
bool fill_tables(Bytes& bytes, Rejection& rejection, Log& log)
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

// Loads the file from its bytes, telling log each number taken (see fill_tables),
// then log.finish(bytes, accepted, rejection) once the load is over.
template <typename Bytes, typename Log>
bool load_with_log(Bytes& bytes, LoadMessage& message, Log& log)
{
    Rejection rejection{};
    const bool filled = fill_tables(bytes, rejection, log);
    const bool accepted = finish_load(bytes, filled, rejection, message);
    log.finish(bytes, accepted, rejection);
    return accepted;
}

// Fills the tables from an open graph file, starting from empty tables. On a
// count or record that cannot be read or does not fit the tables, or a read of the
// file that fails, writes one line to messages saying what is wrong and where,
// empties the tables and returns false.
bool load_graph_from(std::FILE* in, std::FILE* messages);

// Opens "arbminim.txt" to read its bytes as they are, reports "ok" or "error!!"
// (also for a folder of that name) on standard output, loads it and closes it.
// Returns whether a graph was read and accepted.
bool load_graph();
