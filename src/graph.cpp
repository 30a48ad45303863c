#include "graph.hpp"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

constexpr unsigned char LINE_END = 16;
constexpr unsigned char WHITESPACE = 17;
constexpr unsigned char OTHER = 18;

// What each byte is to the reader: its value as a hexadecimal digit, LINE_END (line
// feed and carriage return), WHITESPACE (blank, tab, vertical tab and form feed) or
// OTHER. Indexed by the byte plus one, so that EOF has a place too. One table serves
// all the questions the reader asks of every byte.
constexpr auto BYTE_CLASSES = [] {
    std::array<unsigned char, 257> classes{};
    classes.fill(OTHER);
    for (const unsigned char c : {' ', '\t', '\v', '\f'}) {
        classes[c + 1] = WHITESPACE;
    }
    for (const unsigned char c : {'\n', '\r'}) {
        classes[c + 1] = LINE_END;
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

bool is_line_end(int c)
{
    return class_of(c) == LINE_END;
}

bool is_whitespace(int c)
{
    return class_of(c) - LINE_END <= WHITESPACE - LINE_END;
}

// The reader behind read_int, over StreamBytes or the loader's FileBytes. The
// loader calls it directly, where it is inlined into the record loop: a call for
// each number would cost as much as reading it.
template <typename Bytes>
[[gnu::always_inline]] inline ReadResult read_number(Bytes& in, std::int32_t& value)
{
    int c = in.skip_whitespace();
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

// The bytes of the graph file one at a time, from a buffer of the loader's own,
// with what a message needs kept as they are read: the line, and the first
// characters of the word being read. Nothing is read after a read has failed.
class FileBytes {
public:
    // The most characters of a word that a message shows.
    static constexpr std::size_t EXCERPT_CHARS = 12;
    using Excerpt = std::array<char, EXCERPT_CHARS + sizeof "...">;
    // Apart from the cursor, so that the cursor can stay in registers while fread fills the buffer.
    using Buffer = std::array<unsigned char, 4096>;

    FileBytes(std::FILE* source, Buffer& buffer) : stream_(source), buffer_(buffer) {}

    // The next byte, or EOF at the end of the file or after a failed read. Every
    // byte also counts as the next character of the current word, until whitespace
    // starts a new word.
    int get()
    {
        const int c = next_byte();
        if (c != EOF) {
            keep(c);
        }
        return c;
    }
    void unget(int c)
    {
        if (c != EOF) {
            --next_;
            --word_length_;
        }
    }
    int skip_whitespace();
    // Skips a UTF-8 byte order mark at the very start, as some editors write one.
    void skip_byte_order_mark();

    // The line being read: each line end (LF, CR LF or a lone CR) counts once it is
    // passed, so an end of the file or a failed read right after a line end is still
    // on the line that it ends.
    [[nodiscard]] std::int64_t line() const { return line_; }
    // The current word as a message shows it: at most EXCERPT_CHARS characters, "..."
    // when it is longer, and '?' for each byte that is not printable ASCII. Reads on
    // to the word's end, or far enough to tell that it is longer.
    Excerpt excerpt();

private:
    void keep(int c)
    {
        // The characters past the first EXCERPT_CHARS all land in the last slot.
        word_[std::min(word_length_, EXCERPT_CHARS)] = static_cast<char>(c);
        ++word_length_;
    }
    int next_byte() { return next_ != end_ || refill() ? *next_++ : EOF; }
    bool refill();

    std::FILE* stream_;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    std::int64_t line_ = 1;
    std::size_t word_length_ = 0;
    std::array<char, EXCERPT_CHARS + 1> word_;
    Buffer& buffer_;
};

// The members below are inlined into the record loop, so that the cursor stays in
// registers there: a call would take the cursor's address. Called, refill, the
// byte order mark and the excerpt cost bench/process_cost.sh's large file 11 %
// more instructions and main 4,900 more; skip_whitespace called, another 6,000.
[[gnu::always_inline]] inline bool FileBytes::refill()
{
    // What follows the bytes that a failed read lost is not the file's text.
    if (std::ferror(stream_) != 0) {
        return false;
    }
    next_ = buffer_.data();
    end_ = next_ + std::fread(buffer_.data(), 1, buffer_.size(), stream_);
    return next_ != end_;
}

[[gnu::always_inline]] inline int FileBytes::skip_whitespace()
{
    int c = next_byte();
    if (!is_whitespace(c)) {
        // The current word goes on, or the file has ended.
        if (c != EOF) {
            keep(c);
        }
        return c;
    }
    do {
        const int after = next_byte();
        // A line end is passed once a byte follows it; CR LF is one line end.
        if (is_line_end(c) && after != EOF && (c == '\n' || after != '\n')) {
            ++line_;
        }
        c = after;
    } while (is_whitespace(c));
    // A new word; at the end of the file it is never shown.
    word_[0] = static_cast<char>(c);
    word_length_ = 1;
    return c;
}

[[gnu::always_inline]] inline void FileBytes::skip_byte_order_mark()
{
    // The first read fills the buffer, so it holds the first three bytes unless the file is shorter.
    if (refill() && end_ - next_ >= 3 && next_[0] == 0xEF && next_[1] == 0xBB && next_[2] == 0xBF) {
        next_ += 3;
    }
}

[[gnu::always_inline]] inline FileBytes::Excerpt FileBytes::excerpt()
{
    while (word_length_ <= EXCERPT_CHARS) {
        const int c = get();
        if (c == EOF || is_whitespace(c)) {
            unget(c);
            break;
        }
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

int StreamBytes::skip_whitespace()
{
    int c = get();
    while (is_whitespace(c)) {
        c = get();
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
    // Left uninitialised: only the bytes that a read has filled are looked at.
    FileBytes::Buffer buffer;
    FileBytes bytes{in, buffer};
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
