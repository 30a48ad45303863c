#include "graph.hpp"

#include <algorithm>
#include <cinttypes>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

constexpr unsigned char WHITESPACE = 16;
constexpr unsigned char OTHER = 17;

// What each byte is to the reader: its value as a hexadecimal digit, WHITESPACE
// (blank, and tab through carriage return) or OTHER. Indexed by the byte plus one,
// so that EOF has a place too. One table serves both questions the reader asks of
// every byte.
constexpr auto BYTE_CLASSES = [] {
    std::array<unsigned char, 257> classes{};
    classes.fill(OTHER);
    for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes[c + 1] = WHITESPACE;
    }
    for (int c = '0'; c <= '9'; ++c) {
        classes[c + 1] = static_cast<unsigned char>(c - '0');
    }
    for (int c = 'a'; c <= 'f'; ++c) {
        classes[c + 1] = static_cast<unsigned char>(c - 'a' + 10);
        classes[c - 'a' + 'A' + 1] = static_cast<unsigned char>(c - 'a' + 10);
    }
    return classes;
}();

unsigned class_of(int c)
{
    // Offset by one from the table's start, so that EOF indexes its first entry.
    const unsigned char* const classes = BYTE_CLASSES.data() + 1;
    return classes[c];
}

// The value of c as a digit, or a value above every base; a digit of a base is one below it.
unsigned digit_of(int c)
{
    return class_of(c);
}

bool is_whitespace(int c)
{
    return class_of(c) == WHITESPACE;
}

// The reader behind read_int. The loader calls it directly, where it is inlined
// into the record loop: a call for each number would cost as much as reading it.
template <typename Bytes>
[[gnu::always_inline]] inline ReadResult read_number(Bytes& in, std::int32_t& value)
{
    int c = in.get();
    while (is_whitespace(c)) {
        c = in.get();
    }
    bool negative = false;
    unsigned base = 10;
    unsigned digit = digit_of(c);
    // Most numbers start with a digit from 1 to 9 and go straight to the digits;
    // anything else is the end of the input, a sign or a prefix first.
    if (digit - 1 >= 9) {
        if (c == EOF) {
            return ReadResult::end_of_input;
        }
        negative = c == '-';
        if (negative || c == '+') {
            c = in.get();
        }
        if (c == '0') {
            c = in.get();
            if (c == 'x' || c == 'X') {
                base = 16;
                c = in.get();
            } else if (digit_of(c) < 8) {
                base = 8;
            } else {
                // A lone 0; whatever follows starts the next read.
                in.unget(c);
                value = 0;
                return ReadResult::number;
            }
        }
        digit = digit_of(c);
        if (digit >= base) {
            in.unget(c);
            return ReadResult::not_a_number;
        }
    }

    // Saturates at 2^32, beyond every 32-bit value, so that no run of digits can wrap it.
    constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
    std::uint64_t magnitude = digit;
    for (c = in.get(), digit = digit_of(c); digit < base; c = in.get(), digit = digit_of(c)) {
        magnitude = std::min(magnitude * base + digit, saturated);
    }
    in.unget(c);

    const std::int64_t signed_value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) {
        return ReadResult::too_large;
    }
    value = static_cast<std::int32_t>(signed_value);
    return ReadResult::number;
}

bool is_table_node(std::int32_t node)
{
    return node >= 0 && node <= MAX_NODE;
}

// The line on which reading stopped. At the end of the input a last line end
// closes the last line rather than opening a new one.
std::int64_t stop_line(BlockBytes in, bool at_end)
{
    unsigned char* const start = in.block->bytes.data();
    std::int64_t line = 1 + in.block->dropped_line_ends + std::count(start, in.next, '\n');
    if (at_end && in.next > start && in.next[-1] == '\n') {
        --line;
    }
    return line;
}

constexpr std::size_t EXCERPT_CHARS = 12;
using Excerpt = std::array<char, EXCERPT_CHARS + sizeof "...">;

// The word of the file where reading stopped: at most EXCERPT_CHARS characters of
// it, "..." when it is longer, and '?' for each byte that is not printable ASCII.
Excerpt excerpt_at_stop(BlockBytes in)
{
    const unsigned char* first = in.next;
    while (first > in.block->bytes.data() && !is_whitespace(first[-1])) {
        --first;
    }
    const unsigned char* last = in.next;
    while (last < in.end && !is_whitespace(*last)) {
        ++last;
    }
    Excerpt text{};
    const auto length = static_cast<std::size_t>(last - first);
    const std::size_t shown = std::min(length, EXCERPT_CHARS);
    for (std::size_t i = 0; i < shown; ++i) {
        text[i] = first[i] >= ' ' && first[i] < 0x7F ? static_cast<char>(first[i]) : '?';
    }
    if (length > EXCERPT_CHARS) {
        std::copy_n("...", 3, text.begin() + shown);
    }
    return text;
}

// Ends a rejection message with where reading stopped, empties the tables and returns false.
bool reject_at_stop(BlockBytes in, std::FILE* messages, bool at_end)
{
    if (at_end) {
        std::fprintf(messages, " (linia %" PRId64 ": sfarsitul fisierului)\n", stop_line(in, true));
    } else {
        std::fprintf(messages, " (linia %" PRId64 ": \"%s\")\n", stop_line(in, false), excerpt_at_stop(in).data());
    }
    clear_graph();
    return false;
}

// Rejects the file for a count that could not be read.
bool reject_count(BlockBytes in, std::FILE* messages, const char* count, ReadResult result)
{
    const char* problem = "nu incape in 32 de biti";
    if (result == ReadResult::end_of_input) {
        problem = "lipseste";
    } else if (result == ReadResult::not_a_number) {
        problem = "nu este un numar";
    }
    std::fprintf(messages, "graf respins: numarul de %s %s", count, problem);
    return reject_at_stop(in, messages, result == ReadResult::end_of_input);
}

// Rejects the file for a record whose number could not be read; first tells
// whether that number opens the record.
bool reject_record(BlockBytes in, std::FILE* messages, std::int64_t record, bool first, ReadResult result)
{
    const char* problem = "contine un numar care nu incape in 32 de biti";
    if (result == ReadResult::end_of_input) {
        problem = first ? "lipseste" : "este incompleta";
    } else if (result == ReadResult::not_a_number) {
        problem = "contine un text care nu este numar";
    }
    std::fprintf(messages, "graf respins: muchia %" PRId64 " %s", record, problem);
    return reject_at_stop(in, messages, result == ReadResult::end_of_input);
}

// Rejects the file for a record that names a node outside the tables; reported
// as soon as the node is read, so that the excerpt shows it.
bool reject_node(BlockBytes in, std::FILE* messages, std::int64_t record, std::int32_t node)
{
    std::fprintf(messages, "graf respins: muchia %" PRId64 " are nodul %" PRId32 ", in afara intervalului 0..%" PRId32,
                 record, node, MAX_NODE);
    return reject_at_stop(in, messages, false);
}

// Skips a UTF-8 byte order mark at the very start, as some editors write one.
BlockBytes after_byte_order_mark(BlockBytes in)
{
    if (in.get() == 0xEF && in.get() == 0xBB && in.get() == 0xBF) {
        return in;
    }
    // The first block holds the first three bytes, or the whole input when it is shorter.
    in.next = in.block->bytes.data();
    return in;
}

} // namespace

BlockBytes BlockBytes::refilled(BlockBytes cursor)
{
    auto& bytes = cursor.block->bytes;
    unsigned char* const kept = cursor.end - std::min<std::ptrdiff_t>(cursor.end - bytes.data(), ByteBlock::KEPT);
    cursor.block->dropped_line_ends += std::count(bytes.data(), kept, '\n');
    cursor.next = std::copy(kept, cursor.end, bytes.data());
    cursor.end = cursor.next + std::fread(cursor.next, 1, ByteBlock::SIZE, cursor.block->stream);
    return cursor;
}

template <typename Bytes>
ReadResult read_int(Bytes& in, std::int32_t& value)
{
    return read_number(in, value);
}

template ReadResult read_int<StreamBytes>(StreamBytes& in, std::int32_t& value);
template ReadResult read_int<BlockBytes>(BlockBytes& in, std::int32_t& value);

void clear_graph()
{
    node_count = 0;
    edge_count = 0;
    cost_matrix = {};
}

bool load_graph_from(std::FILE* in, std::FILE* messages)
{
    clear_graph();
    ByteBlock block{in};
    BlockBytes bytes = after_byte_order_mark(BlockBytes{block});

    ReadResult result = read_number(bytes, node_count);
    if (result != ReadResult::number) {
        return reject_count(bytes, messages, "noduri", result);
    }
    if (!is_table_node(node_count)) {
        std::fprintf(messages, "graf respins: numarul de noduri %" PRId32 " nu este intre 0 si %" PRId32, node_count,
                     MAX_NODE);
        return reject_at_stop(bytes, messages, false);
    }
    result = read_number(bytes, edge_count);
    if (result != ReadResult::number) {
        return reject_count(bytes, messages, "muchii", result);
    }
    if (edge_count < 0) {
        std::fprintf(messages, "graf respins: numarul de muchii %" PRId32 " este negativ", edge_count);
        return reject_at_stop(bytes, messages, false);
    }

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
            return reject_record(bytes, messages, record, true, result);
        }
        if (!is_table_node(x)) {
            return reject_node(bytes, messages, record, x);
        }
        if (result = read_number(bytes, y); result != ReadResult::number) {
            return reject_record(bytes, messages, record, false, result);
        }
        if (!is_table_node(y)) {
            return reject_node(bytes, messages, record, y);
        }
        if (result = read_number(bytes, cost); result != ReadResult::number) {
            return reject_record(bytes, messages, record, false, result);
        }
        cost_matrix[y][x] = cost;
        cost_matrix[x][y] = cost;
    }
    return true;
}

bool load_graph()
{
    std::FILE* file = std::fopen("arbminim.txt", "r");
    if (file == nullptr) {
        std::fputs("error!!", stdout);
        return false;
    }
    std::fputs("ok\n", stdout);
    std::fflush(stdout);
    const bool accepted = load_graph_from(file, stdout);
    std::fclose(file);
    return accepted;
}
