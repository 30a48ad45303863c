// What the web page reads of the program's tables: the graph exactly as the
// loader accepted it, the tree the builder grew, the builder's own passes
// replayed one operation at a time for the page's steps, with the tables read
// after each, and the loader's record log of how it read the file. Exported to the
// page's JavaScript; nothing else uses them.
#include "dialogue.hpp"
#include "graph.hpp"
#include "logged_load.hpp"
#include "read_log.hpp"
#include "tree.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include <emscripten/emscripten.h>

namespace {

bool is_graph_node(std::int32_t node)
{
    return node >= 1 && node <= node_count;
}

// The logged number at a place, or nullptr when the log holds none there.
const LoggedNumber* logged_number(std::int32_t record, std::int32_t field)
{
    const std::int64_t kept = std::min(read_log.records, LOGGED_RECORDS);
    const bool counts_read = read_log.stop_record >= 1;
    if (record < 0 || record > kept || (record == 0 && !counts_read) || field < 0 || field > (record == 0 ? 1 : 2)) {
        return nullptr;
    }
    return &read_log.rows[record].numbers[field];
}

// The logged record k, or nullptr when the log holds none there.
const LoggedRecord* logged_record(std::int32_t record)
{
    return logged_number(record, 0) != nullptr && record >= 1 ? &read_log.rows[record] : nullptr;
}

} // namespace

extern "C" {

// The cost that stands for no link.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_no_link()
{
    return NO_EDGE;
}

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

// The cell cost_matrix[from][to] as the program holds it, for two nodes of the
// graph, the diagonal included; NO_EDGE for a node outside the graph.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_cost_cell(std::int32_t from, std::int32_t to)
{
    return is_graph_node(from) && is_graph_node(to) ? cost_matrix[from][to] : NO_EDGE;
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

// The replay, which the page may run once the program has built its tree: the
// builder's own functions, called as build_tree calls them. Each ends with the
// tables as that point of build_tree leaves them, so the whole replay ends with
// the tree the program printed.

// Starts the tree afresh from the node it was grown from; needs arbminim_tree_start() != 0.
EMSCRIPTEN_KEEPALIVE void arbminim_step_seed()
{
    seed_tree(start_node);
}

// One pass's pick: the node that select_nearest takes, or 0 when no link leads out of the tree.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_step_select()
{
    std::int32_t node = 0;
    last_link_cost = select_nearest(node);
    return last_link_cost == NO_EDGE ? 0 : node;
}

// The rest of the pass: node, just picked, joins the tree, and the outside nodes are re-pointed.
EMSCRIPTEN_KEEPALIVE void arbminim_step_join(std::int32_t node)
{
    join_tree(node);
    update_nearest(node);
}

// A node's nearest tree node (0 in the tree, and for a node outside the graph).
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_nearest_tree_node(std::int32_t node)
{
    return is_graph_node(node) ? nearest_tree_node[node] : 0;
}

EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_last_link_cost()
{
    return last_link_cost;
}

// As a double, which holds every sum of at most 18 32-bit costs exactly.
EMSCRIPTEN_KEEPALIVE double arbminim_total_cost()
{
    return static_cast<double>(total_cost);
}

// The record log: how the loader read arbminim.txt, record by record, kept by
// arbminim_read_graph. A place is a record k and a field f: k from 1 is the k-th
// record, whose fields 0 and 1 are its nodes and 2 its cost; k = 0 holds the counts,
// field 0 the node count and 1 the edge count. The log keeps the counts once both
// are read, and the first LOGGED_RECORDS (1000) records read whole; a place it does
// not keep reads as 0, false or "".

// Reads arbminim.txt as load_graph does, without writing "ok", into the graph tables,
// and keeps the log; returns whether the graph was accepted. The tables then hold
// what load_graph would leave in them: the graph, or nothing when it is rejected or
// there is no such file.
EMSCRIPTEN_KEEPALIVE bool arbminim_read_graph()
{
    return load_graph_file_logged();
}

// The records read whole, kept or not.
EMSCRIPTEN_KEEPALIVE double arbminim_log_records()
{
    return static_cast<double>(read_log.records);
}

// The line that record k starts on; for k = 0 the line of the node count.
EMSCRIPTEN_KEEPALIVE double arbminim_log_line(std::int32_t record)
{
    return logged_number(record, 0) != nullptr ? static_cast<double>(read_log.rows[record].line) : 0;
}

// The number at a place, as read.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_log_value(std::int32_t record, std::int32_t field)
{
    const LoggedNumber* number = logged_number(record, field);
    return number != nullptr ? number->value : 0;
}

// The text that the number at a place was read from, when that is not its value in
// decimal ("010" for 8, "0x1F" for 31, "+3" for 3); "" otherwise. A text longer than 24
// characters keeps its first and last 12, with "..." for the leading zeros between.
EMSCRIPTEN_KEEPALIVE const char* arbminim_log_text(std::int32_t record, std::int32_t field)
{
    const LoggedNumber* number = logged_number(record, field);
    return number != nullptr ? number->text.data() : "";
}

// Whether the number at a place was read as octal or hexadecimal: two or more
// characters after its sign, starting with 0.
EMSCRIPTEN_KEEPALIVE bool arbminim_log_not_decimal(std::int32_t record, std::int32_t field)
{
    const LoggedNumber* number = logged_number(record, field);
    return number != nullptr && number->not_decimal;
}

// The byte right after the number at a place, as a character code, when it is
// neither whitespace nor the end of the file ('.' after the 5 of "5.5"); 0 otherwise.
EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_log_ended_by(std::int32_t record, std::int32_t field)
{
    const LoggedNumber* number = logged_number(record, field);
    return number != nullptr ? number->ended_by : 0;
}

// Whether that byte is a decimal point, a sign or a digit, which cut the number short.
EMSCRIPTEN_KEEPALIVE bool arbminim_log_split(std::int32_t record, std::int32_t field)
{
    const LoggedNumber* number = logged_number(record, field);
    return number != nullptr && number->split;
}

// What record k did: "stored"; "replaced", when a later record for the same pair
// replaced its cost; "self", a link of a node to itself; "outside", a node 0 or above
// the node count. "" for k = 0 and for a record the log does not keep.
EMSCRIPTEN_KEEPALIVE const char* arbminim_log_effect(std::int32_t record)
{
    const LoggedRecord* logged = logged_record(record);
    if (logged == nullptr) {
        return "";
    }
    // In the order of RecordEffect.
    constexpr std::array<const char*, 4> names{"stored", "replaced", "self", "outside"};
    return names[static_cast<std::size_t>(logged->effect)];
}

// The later record that replaced record k's cost; 0 when none did.
EMSCRIPTEN_KEEPALIVE double arbminim_log_replaced_by(std::int32_t record)
{
    const LoggedRecord* logged = logged_record(record);
    return logged != nullptr ? static_cast<double>(logged->replaced_by) : 0;
}

// Where reading stopped: "accepted" (after the m-th record), "rejected", "unreadable"
// (a read of the file failed) or "no-file".
EMSCRIPTEN_KEEPALIVE const char* arbminim_log_stop()
{
    // In the order of ReadingStop.
    constexpr std::array<const char*, 4> names{"no-file", "accepted", "rejected", "unreadable"};
    return names[static_cast<std::size_t>(read_log.stop)];
}

// Accepted: the line on which text after the m-th record starts, which was passed
// over, or 0 when only whitespace follows; otherwise the line of the message.
EMSCRIPTEN_KEEPALIVE double arbminim_log_stop_line()
{
    return static_cast<double>(read_log.stop_line);
}

// The place of the number that was to be read next: on a rejection, the one that
// could not be read or taken; on acceptance, record m + 1, field 0.
EMSCRIPTEN_KEEPALIVE double arbminim_log_stop_record()
{
    return static_cast<double>(read_log.stop_record);
}

EMSCRIPTEN_KEEPALIVE std::int32_t arbminim_log_stop_field()
{
    return read_log.stop_field;
}

// Accepted: the first characters (at most 24) of the text passed over, to the end of
// its line; rejected: the text where the number that could not be taken starts (".5"
// of "5.5"), as the message shows text; "" at the end of the file. '?' stands for each
// byte that is not printable ASCII.
EMSCRIPTEN_KEEPALIVE const char* arbminim_log_stop_text()
{
    return read_log.stop_text.data();
}

// The loader's message, as the program prints it, with its line end; "" when accepted.
EMSCRIPTEN_KEEPALIVE const char* arbminim_log_message()
{
    return read_log.message.data();
}
}
