// The integer reader and the two byte sources it reads from: a stream read a byte
// at a time, for the prompt, and the graph file's bytes from a buffer of the
// loader's own, which keeps what a message needs as it reads.
#pragma once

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

// The bytes of a stream one at a time, through getc and ungetc: nothing past the
// number is taken from the stream, so the rest of a typed line stays with the caller.
struct StreamBytes {
    std::FILE* stream;

    // The byte a read stands on, left in the stream, or EOF.
    int peek();
    // Moves past the byte that peek gave.
    void advance();
    // Moves past whitespace; returns the first other byte, left in the stream, or EOF.
    int skip_whitespace();
};

enum class ReadResult { number, not_a_number, too_large, end_of_input };

// Reads one integer (decimal, 0x hexadecimal or 0 octal, optional sign) after
// any whitespace. On anything but a number, value is left unchanged and the
// offending character stays unread.
ReadResult read_int(StreamBytes& in, std::int32_t& value);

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

// The value of c as a hexadecimal digit, or 16, above every base, for any other
// byte and for EOF.
inline unsigned digit_of(int c)
{
    static constexpr auto values = [] {
        std::array<unsigned char, 256> digits{};
        digits.fill(16);
        for (int d = '0'; d <= '9'; ++d) {
            digits[d] = static_cast<unsigned char>(d - '0');
        }
        for (int d = 'a'; d <= 'f'; ++d) {
            digits[d] = static_cast<unsigned char>(d - 'a' + 10);
            digits[d - 'a' + 'A'] = static_cast<unsigned char>(d - 'a' + 10);
        }
        return digits;
    }();
    return c == EOF ? 16 : values[static_cast<unsigned char>(c)];
}

// The reader behind read_int and the loader's, over any byte source with peek,
// advance and skip_whitespace as StreamBytes has them.
template <typename Bytes>
ReadResult read_number(Bytes& in, std::int32_t& value)
{
    int c = in.skip_whitespace();
    if (c == EOF) {
        return ReadResult::end_of_input;
    }
    const bool negative = c == '-';
    if (negative || c == '+') {
        in.advance();
        c = in.peek();
    }
    unsigned base = 10;
    if (c == '0') {
        in.advance();
        c = in.peek();
        if (c == 'x' || c == 'X') {
            base = 16;
            in.advance();
            c = in.peek();
        } else if (digit_of(c) < 8) {
            base = 8;
        } else {
            // A lone 0; whatever follows starts the next read.
            value = 0;
            return ReadResult::number;
        }
    }
    if (digit_of(c) >= base) {
        return ReadResult::not_a_number;
    }
    // Saturates at 2^32, beyond every 32-bit value, so that no run of digits can wrap it.
    constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    for (unsigned digit = digit_of(c); digit < base; digit = digit_of(in.peek())) {
        magnitude = std::min(magnitude * base + digit, saturated);
        in.advance();
    }
    // A 32-bit value reaches INT32_MAX above 0 and one more below.
    const std::uint64_t largest = negative ? std::uint64_t{INT32_MAX} + 1 : std::uint64_t{INT32_MAX};
    if (magnitude > largest) {
        return ReadResult::too_large;
    }
    const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
    return ReadResult::number;
}
