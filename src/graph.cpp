#include "graph.hpp"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

bool is_whitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The value of each byte as a hexadecimal digit, or 16, above every base.
constexpr auto DIGIT_VALUES = [] {
    std::array<unsigned char, 256> values{};
    values.fill(16);
    for (int c = '0'; c <= '9'; ++c) {
        values[c] = static_cast<unsigned char>(c - '0');
    }
    for (int c = 'a'; c <= 'f'; ++c) {
        values[c] = static_cast<unsigned char>(c - 'a' + 10);
        values[c - 'a' + 'A'] = static_cast<unsigned char>(c - 'a' + 10);
    }
    return values;
}();

// The value of c as a hexadecimal digit, or 16 for any other byte and for EOF.
unsigned digit_of(int c)
{
    return c == EOF ? 16 : DIGIT_VALUES[static_cast<unsigned char>(c)];
}

// The reader behind read_int, over StreamBytes or the loader's FileBytes.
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
    // The current word as a message shows it: at most EXCERPT_CHARS characters, "..."
    // when it is longer, and '?' for each byte that is not printable ASCII. Reads on
    // to the word's end, or far enough to tell that it is longer.
    Excerpt excerpt();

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

bool FileBytes::refill()
{
    // What follows the bytes that a failed read lost is not the file's text.
    if (std::ferror(stream_) != 0) {
        return false;
    }
    next_ = buffer_.data();
    end_ = next_ + std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    return next_ != end_;
}

void FileBytes::skip_byte_order_mark()
{
    // The first read fills the buffer, so it holds the first three bytes unless the file is shorter.
    if (peek() != EOF && end_ - next_ >= 3 && next_[0] == 0xEF && next_[1] == 0xBB && next_[2] == 0xBF) {
        next_ += 3;
    }
}

int FileBytes::skip_whitespace()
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

FileBytes::Excerpt FileBytes::excerpt()
{
    while (word_length_ <= EXCERPT_CHARS && peek() != EOF && !is_whitespace(peek())) {
        advance();
    }
    Excerpt text{};
    const std::size_t shown = std::min(word_length_, EXCERPT_CHARS);
    for (std::size_t i = 0; i < shown; ++i) {
        const char c = word_[i];
        text[i] = c >= ' ' && c < 0x7F ? c : '?';
    }
    if (word_length_ > EXCERPT_CHARS) {
        std::copy_n("...", 3, text.begin() + shown);
    }
    return text;
}

bool is_table_node(std::int32_t node)
{
    return node >= 0 && node <= MAX_NODE;
}

// Why a file is rejected, in the words of its message.
struct Rejection {
    std::array<char, 96> problem;
    // Whether the file ended first; otherwise the message shows the word where reading stopped.
    bool at_end;
};

// Rejects the file for a count that could not be read.
bool reject_count(Rejection& rejection, const char* count, ReadResult result)
{
    const char* problem = "nu incape in 32 de biti";
    if (result == ReadResult::end_of_input) {
        problem = "lipseste";
    } else if (result == ReadResult::not_a_number) {
        problem = "nu este un numar";
    }
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(), "numarul de %s %s", count, problem);
    rejection.at_end = result == ReadResult::end_of_input;
    return false;
}

// Rejects the file for a record whose number could not be read; first tells
// whether that number opens the record.
bool reject_record(Rejection& rejection, std::int64_t record, bool first, ReadResult result)
{
    const char* problem = "contine un numar care nu incape in 32 de biti";
    if (result == ReadResult::end_of_input) {
        problem = first ? "lipseste" : "este incompleta";
    } else if (result == ReadResult::not_a_number) {
        problem = "contine un text care nu este numar";
    }
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(), "muchia %" PRId64 " %s", record, problem);
    rejection.at_end = result == ReadResult::end_of_input;
    return false;
}

// Rejects the file for a record that names a node outside the tables; reported
// as soon as the node is read, so that the excerpt shows it.
bool reject_node(Rejection& rejection, std::int64_t record, std::int32_t node)
{
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                        "muchia %" PRId64 " are nodul %" PRId32 ", in afara intervalului 0..%" PRId32, record, node,
                        MAX_NODE);
    rejection.at_end = false;
    return false;
}

// The loader's reading: fills the tables from the file, or stops at the first
// thing it cannot use and says why in rejection.
bool fill_tables(FileBytes& bytes, Rejection& rejection)
{
    clear_graph();
    bytes.skip_byte_order_mark();

    ReadResult result = read_number(bytes, node_count);
    if (result != ReadResult::number) {
        return reject_count(rejection, "noduri", result);
    }
    if (!is_table_node(node_count)) {
        (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                            "numarul de noduri %" PRId32 " nu este intre 0 si %" PRId32, node_count, MAX_NODE);
        rejection.at_end = false;
        return false;
    }
    result = read_number(bytes, edge_count);
    if (result != ReadResult::number) {
        return reject_count(rejection, "muchii", result);
    }
    if (edge_count < 0) {
        (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                            "numarul de muchii %" PRId32 " este negativ", edge_count);
        rejection.at_end = false;
        return false;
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
            return reject_record(rejection, record, true, result);
        }
        if (!is_table_node(x)) {
            return reject_node(rejection, record, x);
        }
        if (result = read_number(bytes, y); result != ReadResult::number) {
            return reject_record(rejection, record, false, result);
        }
        if (!is_table_node(y)) {
            return reject_node(rejection, record, y);
        }
        if (result = read_number(bytes, cost); result != ReadResult::number) {
            return reject_record(rejection, record, false, result);
        }
        cost_matrix[y][x] = cost;
        cost_matrix[x][y] = cost;
    }
    return true;
}

} // namespace

int StreamBytes::peek()
{
    const int c = std::getc(stream);
    std::ungetc(c, stream);
    return c;
}

void StreamBytes::advance()
{
    (void)std::getc(stream);
}

int StreamBytes::skip_whitespace()
{
    int c = peek();
    while (is_whitespace(c)) {
        advance();
        c = peek();
    }
    return c;
}

ReadResult read_int(StreamBytes& in, std::int32_t& value)
{
    return read_number(in, value);
}

void clear_graph()
{
    node_count = 0;
    edge_count = 0;
    cost_matrix = {};
}

bool load_graph_from(std::FILE* in, std::FILE* messages)
{
    FileBytes bytes{in};
    Rejection rejection{};
    const bool filled = fill_tables(bytes, rejection);
    // Showing the word where reading stopped may read on, and that read may fail too.
    const FileBytes::Excerpt excerpt = filled || rejection.at_end ? FileBytes::Excerpt{} : bytes.excerpt();
    // A read that failed is no end of the file: what was read cannot stand for it, whatever it held.
    if (std::ferror(in) != 0) {
        std::fprintf(messages, "graf respins: fisierul nu poate fi citit (linia %" PRId64 ")\n", bytes.line());
    } else if (filled) {
        return true;
    } else if (rejection.at_end) {
        std::fprintf(messages, "graf respins: %s (linia %" PRId64 ": sfarsitul fisierului)\n", rejection.problem.data(),
                     bytes.line());
    } else {
        std::fprintf(messages, "graf respins: %s (linia %" PRId64 ": \"%s\")\n", rejection.problem.data(), bytes.line(),
                     excerpt.data());
    }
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
    // The loader reads into a buffer of its own, so stdio's would only add a copy.
    (void)std::setvbuf(file, nullptr, _IONBF, 0);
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
