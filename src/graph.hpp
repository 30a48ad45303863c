// The graph tables, the integer reader and the loader of "arbminim.txt".
//
// Node numbers index the tables directly and slot 0 stands for no node, so a
// graph holds at most TABLE_SLOTS - 1 nodes. The loader either accepts a whole
// file or leaves the tables empty; it never writes outside them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

inline constexpr std::int32_t TABLE_SLOTS = 20;
inline constexpr std::int32_t MAX_NODE = TABLE_SLOTS - 1;
// The largest 32-bit cost; it marks a missing link.
inline constexpr std::int32_t NO_EDGE = 2147483647;

using CostRow = std::array<std::int32_t, TABLE_SLOTS>;

extern std::int32_t node_count;
extern std::int32_t edge_count;
extern std::array<CostRow, TABLE_SLOTS> cost_matrix;

// The bytes of a stream one at a time, through getc: nothing past the number is
// taken from the stream, so the rest of a typed line stays with the caller.
struct StreamBytes {
    std::FILE* stream;

    int get() { return std::getc(stream); }
    void unget(int c) { std::ungetc(c, stream); }
};

// A stream's bytes held a block at a time, for the loader, with what it takes to
// say on which line reading stopped and what text stands there.
struct ByteBlock {
    static constexpr std::size_t SIZE = 4096;
    // The most characters of a word that a message shows.
    static constexpr std::size_t EXCERPT_CHARS = 12;
    // A refill keeps the start of the word that the block's end cuts: the characters a
    // message would show and one more, which tells whether the word is longer.
    static constexpr std::size_t KEPT = EXCERPT_CHARS + 1;

    // The bytes are left uninitialised: only those that a read has filled are ever looked at.
    explicit ByteBlock(std::FILE* source) : stream(source) {}

    std::FILE* stream;
    // Always starts at the start of a word or of whitespace.
    std::array<unsigned char, KEPT + SIZE> bytes;
    // Line ends in the bytes that refills have dropped.
    std::int64_t dropped_line_ends = 0;
    // The line on which reading the stream failed; 0 while every read succeeded.
    std::int64_t failed_read_line = 0;
};

// The bytes of a ByteBlock one at a time. A cursor is two pointers and the block's
// address, and a refill hands back a new cursor rather than changing this one in
// place, so that a reading loop can keep it in registers.
class BlockBytes {
public:
    explicit BlockBytes(ByteBlock& source) : block(&source), next(source.bytes.data()), end(next) {}

    int get()
    {
        if (next == end) {
            *this = refilled(*this);
            if (next == end) {
                return EOF;
            }
        }
        return *next++;
    }
    void unget(int c)
    {
        if (c != EOF) {
            --next;
        }
    }
    // The cursor after moving the start of the block's last word to its front and
    // reading the next bytes after it; it has nothing left to read at the end of the
    // input, or once a read has failed.
    static BlockBytes refilled(BlockBytes cursor);

    ByteBlock* block;
    unsigned char* next;
    unsigned char* end;
};

enum class ReadResult { number, not_a_number, too_large, end_of_input };

// Reads one integer (decimal, 0x hexadecimal or 0 octal, optional sign) after
// any whitespace, from StreamBytes or BlockBytes. On anything but a number,
// value is left unchanged and the offending character stays unread.
template <typename Bytes>
ReadResult read_int(Bytes& in, std::int32_t& value);

// Empties the graph tables, as they are at program start.
void clear_graph();

// Fills the tables from an open graph file, starting from empty tables. On a
// count or record that cannot be read or does not fit the tables, or a read of the
// file that fails, writes one line to messages saying what is wrong and where,
// empties the tables and returns false.
bool load_graph_from(std::FILE* in, std::FILE* messages);

// Opens "arbminim.txt" to read its bytes as they are, reports "ok" or "error!!"
// (also for a folder of that name) on standard output, loads it and closes it.
// Returns whether a graph was read and accepted.
bool load_graph();
