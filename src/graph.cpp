#include "graph.hpp"

#include <algorithm>
#include <cerrno>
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

using Excerpt = std::array<char, ByteBlock::EXCERPT_CHARS + sizeof "...">;

// The word of the file where reading stopped: at most EXCERPT_CHARS characters of
// it, "..." when it is longer, and '?' for each byte that is not printable ASCII.
// A word that runs on past the block is read on far enough to show it, so the
// excerpt is the same wherever the blocks end.
Excerpt excerpt_at_stop(BlockBytes in)
{
    const unsigned char* first = in.next;
    while (first > in.block->bytes.data() && !is_whitespace(first[-1])) {
        --first;
    }
    const unsigned char* last = in.next;
    for (;;) {
        while (last < in.end && !is_whitespace(*last)) {
            ++last;
        }
        if (last < in.end || static_cast<std::size_t>(last - first) >= ByteBlock::KEPT) {
            break;
        }
        // The word is the block's last, so a refill moves its start to the block's front.
        in = BlockBytes::refilled(in);
        first = in.block->bytes.data();
        last = in.next;
        if (in.next == in.end) {
            break;
        }
    }
    Excerpt text{};
    const auto length = static_cast<std::size_t>(last - first);
    const std::size_t shown = std::min(length, ByteBlock::EXCERPT_CHARS);
    for (std::size_t i = 0; i < shown; ++i) {
        text[i] = first[i] >= ' ' && first[i] < 0x7F ? static_cast<char>(first[i]) : '?';
    }
    if (length > ByteBlock::EXCERPT_CHARS) {
        std::copy_n("...", 3, text.begin() + shown);
    }
    return text;
}

// Rejects the file: writes "graf respins: ", what write_problem writes and where
// reading stopped, empties the tables and returns false. When a read of the file
// failed on the way, what was read is no file to judge: the loader then reports
// the failure instead, and nothing is written here.
template <typename WriteProblem>
bool reject(BlockBytes in, std::FILE* messages, bool at_end, WriteProblem write_problem)
{
    const std::int64_t line = stop_line(in, at_end);
    // Showing the word may read on, and that read may fail too.
    const Excerpt excerpt = at_end ? Excerpt{} : excerpt_at_stop(in);
    if (in.block->failed_read_line == 0) {
        std::fputs("graf respins: ", messages);
        write_problem(messages);
        if (at_end) {
            std::fprintf(messages, " (linia %" PRId64 ": sfarsitul fisierului)\n", line);
        } else {
            std::fprintf(messages, " (linia %" PRId64 ": \"%s\")\n", line, excerpt.data());
        }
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
    return reject(in, messages, result == ReadResult::end_of_input,
                  [&](std::FILE* out) { std::fprintf(out, "numarul de %s %s", count, problem); });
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
    return reject(in, messages, result == ReadResult::end_of_input,
                  [&](std::FILE* out) { std::fprintf(out, "muchia %" PRId64 " %s", record, problem); });
}

// Rejects the file for a record that names a node outside the tables; reported
// as soon as the node is read, so that the excerpt shows it.
bool reject_node(BlockBytes in, std::FILE* messages, std::int64_t record, std::int32_t node)
{
    return reject(in, messages, false, [&](std::FILE* out) {
        std::fprintf(out, "muchia %" PRId64 " are nodul %" PRId32 ", in afara intervalului 0..%" PRId32, record, node,
                     MAX_NODE);
    });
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
    ByteBlock& block = *cursor.block;
    unsigned char* const start = block.bytes.data();
    // The block starts a word or whitespace, so the last word starts at the block's start at the earliest.
    unsigned char* word = cursor.end;
    while (word > start && !is_whitespace(word[-1])) {
        --word;
    }
    // After whitespace the last byte is kept instead, for the line count at the end of the input.
    unsigned char* const kept_from = word == cursor.end && word > start ? word - 1 : word;
    block.dropped_line_ends += std::count(start, kept_from, '\n');
    const auto kept = std::min(static_cast<std::size_t>(cursor.end - kept_from), ByteBlock::KEPT);
    // Forwards, towards the front, unless the bytes stand there already.
    if (kept_from != start) {
        std::copy_n(kept_from, kept, start);
    }
    cursor.next = start + kept;
    cursor.end = cursor.next;
    // Nothing is read after a failure: what follows the bytes that were lost is not the file's text.
    if (std::ferror(block.stream) == 0) {
        cursor.end += std::fread(cursor.next, 1, ByteBlock::SIZE, block.stream);
    }
    if (std::ferror(block.stream) != 0 && block.failed_read_line == 0) {
        block.failed_read_line = 1 + block.dropped_line_ends + std::count(start, cursor.end, '\n');
    }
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

namespace {

// The loader's reading: fills the tables from block's stream or rejects what it
// reads. A failed read is left to the caller, which the block tells of it.
bool fill_tables(ByteBlock& block, std::FILE* messages)
{
    clear_graph();
    BlockBytes bytes = after_byte_order_mark(BlockBytes{block});

    ReadResult result = read_number(bytes, node_count);
    if (result != ReadResult::number) {
        return reject_count(bytes, messages, "noduri", result);
    }
    if (!is_table_node(node_count)) {
        return reject(bytes, messages, false, [](std::FILE* out) {
            std::fprintf(out, "numarul de noduri %" PRId32 " nu este intre 0 si %" PRId32, node_count, MAX_NODE);
        });
    }
    result = read_number(bytes, edge_count);
    if (result != ReadResult::number) {
        return reject_count(bytes, messages, "muchii", result);
    }
    if (edge_count < 0) {
        return reject(bytes, messages, false, [](std::FILE* out) {
            std::fprintf(out, "numarul de muchii %" PRId32 " este negativ", edge_count);
        });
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

} // namespace

bool load_graph_from(std::FILE* in, std::FILE* messages)
{
    ByteBlock block{in};
    const bool filled = fill_tables(block, messages);
    // A read that failed is no end of the file: what was read cannot stand for it, whatever it held.
    if (block.failed_read_line == 0) {
        return filled;
    }
    std::fprintf(messages, "graf respins: fisierul nu poate fi citit (linia %" PRId64 ")\n", block.failed_read_line);
    clear_graph();
    return false;
}

namespace {

// Opens the graph file to read its bytes as they are on every system: in text mode
// Windows would end the file at its first 0x1A byte. Returns nullptr when the file
// cannot be opened or is a folder.
std::FILE* open_graph_file()
{
    std::FILE* file = std::fopen("arbminim.txt", "rb");
    if (file == nullptr) {
        return nullptr;
    }
    // POSIX systems open a folder as a stream, whose first read then fails with EISDIR.
    const int first = std::getc(file);
    if (first == EOF && std::ferror(file) != 0 && errno == EISDIR) {
        std::fclose(file);
        return nullptr;
    }
    std::ungetc(first, file);
    return file;
}

} // namespace

bool load_graph()
{
    std::FILE* file = open_graph_file();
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
