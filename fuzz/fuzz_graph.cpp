// Feeds arbitrary bytes through the loader and the start-node dialogue, then
// checks the loader's message and the tree that was grown. An input is the graph
// file, a NUL byte, and the text typed for the start node; without a NUL the start
// node typed is 1. Bounds-checked tables (_GLIBCXX_ASSERTIONS) stop the run at any
// access outside them.
#include "dialogue.hpp"
#include "graph.hpp"
#include "loader.hpp"
#include "logged_load.hpp"
#include "read_log.hpp"
#include "tree.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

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

struct Loaded {
    bool accepted;
    std::string messages;
};

Loaded load(std::string_view graph)
{
    static std::array<char, 4096> messages{};
    std::FILE* graph_file = stream_over(graph);
    std::FILE* messages_file = fmemopen(messages.data(), messages.size(), "w");
    const bool accepted = load_graph_from(graph_file, messages_file);
    const long length = std::ftell(messages_file);
    std::fclose(messages_file);
    std::fclose(graph_file);
    return {accepted, std::string(messages.data(), static_cast<std::size_t>(length))};
}

bool is_whitespace(char c)
{
    return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

// A word as a message shows it.
std::string shown(std::string_view word)
{
    std::string text;
    for (const char c : word.substr(0, 12)) {
        text += c >= ' ' && c < 0x7F ? c : '?';
    }
    return word.size() > 12 ? text + "..." : text;
}

// The lines of the text: a line ends at LF, at CR LF or at a lone CR. A last line
// end closes the last line rather than opening a new one.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || text[at] == '\r') {
            lines.push_back(text.substr(start, at - start));
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            start = at + 1;
        }
    }
    if (start < text.size() || lines.empty()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// The text with each line end written as line_end.
std::string with_line_ends(std::string_view text, std::string_view line_end)
{
    const std::vector<std::string_view> lines = lines_of(text);
    std::string rewritten;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rewritten += lines[i];
        if (i + 1 < lines.size() || text.ends_with('\n') || text.ends_with('\r')) {
            rewritten += line_end;
        }
    }
    return rewritten;
}

// Whether line (counted from 1) of the text holds a word that shows as excerpt.
bool line_shows(std::string_view text, std::int64_t line, std::string_view excerpt)
{
    const std::vector<std::string_view> lines = lines_of(text);
    if (line < 1 || line > static_cast<std::int64_t>(lines.size())) {
        return false;
    }
    const std::string_view rest = lines[static_cast<std::size_t>(line - 1)];
    for (std::size_t at = 0; at < rest.size();) {
        std::size_t end = at;
        while (end < rest.size() && !is_whitespace(rest[end])) {
            ++end;
        }
        if (end > at && shown(rest.substr(at, end - at)) == excerpt) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// A rejection is one line that says where reading stopped: a line of the file
// that holds the word shown, or the file's last line when it ended first.
void check_messages(std::string_view graph, const Loaded& loaded)
{
    if (loaded.accepted) {
        check(loaded.messages.empty(), "an accepted graph with a message");
        return;
    }
    const std::string_view message = loaded.messages;
    check(message.starts_with("graf respins: ") && message.find('\n') == message.size() - 1,
          "a rejection that is not one line");
    const std::size_t where = message.find(" (linia ");
    check(where != std::string_view::npos, "a rejection that does not say where");
    char* after_line = nullptr;
    const std::int64_t line = std::strtoll(message.data() + where + 8, &after_line, 10);
    const std::string_view tail(after_line, message.data() + message.size() - after_line);
    if (tail == ": sfarsitul fisierului)\n") {
        check(line == static_cast<std::int64_t>(lines_of(graph).size()),
              "the end of the file reported on another line than its last");
        return;
    }
    check(tail.starts_with(": \"") && tail.ends_with("\")\n"), "a rejection's excerpt out of form");
    check(line_shows(graph, line, tail.substr(3, tail.size() - 6)), "an excerpt that its line does not hold");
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

// A logged number's text read back, the "..." that stands for left-out zeros dropped:
// it must be the number's value.
void check_text(const LoggedNumber& number)
{
    std::string text = number.text.data();
    if (text.empty()) {
        return;
    }
    if (const std::size_t cut = text.find("..."); cut != std::string::npos) {
        text.erase(cut, 3);
    }
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 0);
    check(*end == '\0' && value == number.value, "a logged number's text that does not read as its value");
}

// The record log reads through the loader's own functions: it must leave the load as
// it is, hold every record read whole, say of each kept record what the tables hold,
// and keep each number's own text.
void check_log(std::string_view graph, const Loaded& loaded)
{
    const auto costs = cost_matrix;
    std::FILE* graph_file = stream_over(graph);
    const bool accepted = load_graph_logged(graph_file);
    std::fclose(graph_file);
    check(accepted == loaded.accepted && loaded.messages == read_log.message.data() && costs == cost_matrix,
          "the record log changes the load");
    check(accepted == (read_log.stop == ReadingStop::accepted), "the record log stops elsewhere than the loader");
    check(read_log.records == std::max<std::int64_t>(read_log.stop_record - 1, 0),
          "the record log's count of records does not reach where it stopped");
    check(!accepted || read_log.records == edge_count, "an accepted file's log without its m records");
    const std::int64_t kept = std::min(read_log.records, LOGGED_RECORDS);
    for (std::int64_t k = 0; k <= kept; ++k) {
        for (std::size_t f = 0; f < (k == 0 ? 2 : 3); ++f) {
            check_text(read_log.rows[k].numbers[f]);
        }
    }
    for (std::int64_t k = 1; accepted && k <= kept; ++k) {
        const LoggedRecord& record = read_log.rows[k];
        const std::int32_t x = record.numbers[0].value;
        const std::int32_t y = record.numbers[1].value;
        const bool in_graph = x >= 1 && x <= node_count && y >= 1 && y <= node_count;
        check((record.effect == RecordEffect::outside) == (!in_graph && record.replaced_by == 0),
              "a record outside the graph not told");
        check((record.effect == RecordEffect::self_link) == (in_graph && x == y && record.replaced_by == 0),
              "a self link not told");
        check((record.effect == RecordEffect::replaced) == (record.replaced_by > k), "a replaced record not told");
        check(record.replaced_by != 0 || cost_matrix[x][y] == record.numbers[2].value,
              "a record that was not replaced and is not in the tables");
    }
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

    // The same graph with its line ends written in another form, which the input
    // picks, must load the same, with the same message: lines are lines however they end.
    constexpr std::string_view line_end_forms[] = {"\n", "\r\n", "\r"};
    const std::size_t checksum = std::accumulate(graph.begin(), graph.end(), std::size_t{0});
    const Loaded rewritten = load(with_line_ends(graph, line_end_forms[checksum % 3]));
    const auto rewritten_costs = cost_matrix;
    const Loaded loaded = load(graph);
    check_messages(graph, loaded);
    check(rewritten.accepted == loaded.accepted && rewritten.messages == loaded.messages &&
              rewritten_costs == cost_matrix,
          "the result depends on the form of the line ends");
    check_log(graph, loaded);
    const bool accepted = loaded.accepted;
    check(accepted || (node_count == 0 && edge_count == 0), "a rejected graph left counts behind");
    check(node_count >= 0 && node_count <= MAX_NODE, "a node count the tables cannot hold");

    std::FILE* typed_file = stream_over(typed);
    const DialogueEnd end = run_tree_dialogue(typed_file, discard, false, false);
    const bool complete = end == DialogueEnd::complete_tree;
    std::fclose(typed_file);
    if (node_count > 0 && start_node >= 1 && start_node <= node_count) {
        check_tree(complete);
    } else {
        check(node_count == 0 ? complete : !complete, "a result claimed without a start node");
    }
    return 0;
}
