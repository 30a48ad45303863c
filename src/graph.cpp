#include "graph.hpp"

#include <cinttypes>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

bool is_whitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of c as a digit in base, or -1 when it is not one.
int digit_value(int c, int base)
{
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

bool is_table_node(std::int32_t node)
{
    return node >= 0 && node <= MAX_NODE;
}

// Leaves the tables as they were at program start, so a rejected file leaves no trace.
bool reject_graph()
{
    node_count = 0;
    edge_count = 0;
    cost_matrix = {};
    return false;
}

} // namespace

bool read_int(std::FILE* in, std::int32_t& value)
{
    int c = std::getc(in);
    while (is_whitespace(c)) {
        c = std::getc(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(in);
    }
    int base = 10;
    if (c == '0') {
        c = std::getc(in);
        if (c == 'x' || c == 'X') {
            base = 16;
            c = std::getc(in);
        } else if (digit_value(c, 8) >= 0) {
            base = 8;
        } else {
            // A lone 0; whatever follows starts the next read.
            std::ungetc(c, in);
            value = 0;
            return true;
        }
    }
    if (digit_value(c, base) < 0) {
        std::ungetc(c, in);
        return false;
    }

    // Past 2^32 a number is out of range whatever follows, so accumulating stops
    // there and the magnitude cannot wrap however many digits come.
    constexpr std::uint64_t magnitude_cap = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    for (int digit = digit_value(c, base); digit >= 0; digit = digit_value(c, base)) {
        if (magnitude < magnitude_cap) {
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        }
        c = std::getc(in);
    }
    std::ungetc(c, in);

    const std::int64_t signed_value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (signed_value < INT32_MIN || signed_value > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(signed_value);
    return true;
}

bool load_graph_from(std::FILE* in, std::FILE* messages)
{
    if (!read_int(in, node_count)) {
        std::fputs("graf respins: numarul de noduri lipseste sau nu este valid\n", messages);
        return reject_graph();
    }
    if (!is_table_node(node_count)) {
        std::fprintf(messages, "graf respins: numarul de noduri %" PRId32 " nu este intre 0 si %" PRId32 "\n",
                     node_count, MAX_NODE);
        return reject_graph();
    }
    if (!read_int(in, edge_count)) {
        std::fputs("graf respins: numarul de muchii lipseste sau nu este valid\n", messages);
        return reject_graph();
    }

    for (std::int32_t i = 1; i <= node_count; ++i) {
        for (std::int32_t j = 1; j <= node_count; ++j) {
            cost_matrix[i][j] = i == j ? 0 : NO_EDGE;
        }
    }

    // 64 bits, so that counting up to the largest edge_count cannot wrap.
    for (std::int64_t record = 1; record <= edge_count; ++record) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t cost = 0;
        if (!(read_int(in, x) && read_int(in, y) && read_int(in, cost))) {
            std::fprintf(messages, "graf respins: muchia %" PRId64 " lipseste sau nu este valida\n", record);
            return reject_graph();
        }
        if (!is_table_node(x) || !is_table_node(y)) {
            const std::int32_t outside = is_table_node(x) ? y : x;
            std::fprintf(messages,
                         "graf respins: muchia %" PRId64 " are nodul %" PRId32 ", in afara intervalului 0..%" PRId32
                         "\n",
                         record, outside, MAX_NODE);
            return reject_graph();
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
