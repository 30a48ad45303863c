#include "graph.hpp"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <type_traits>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

// What the readers' take gives at the end of the input or after a failed read: one
// past every byte, so that whatever take gives indexes BYTE_CLASSES as it is. EOF's
// -1 would add a sign extension to every lookup, which bench/process_cost.sh's main
// cannot afford.
constexpr int END = 256;
// What FileBytes::take_in_buffer gives where the buffer runs out.
constexpr int BUFFER_END = END + 1;

constexpr unsigned char OTHER = 16;
constexpr unsigned char BLANK = 17;
constexpr unsigned char LINE_FEED = 18;
constexpr unsigned char CARRIAGE_RETURN = 19;

// What each byte, END and BUFFER_END are to the reader: its value as a hexadecimal
// digit, BLANK (blank, tab, vertical tab and form feed), LINE_FEED, CARRIAGE_RETURN
// or OTHER; every class from BLANK up is whitespace. One table serves all the
// questions the reader asks of every byte.
constexpr auto BYTE_CLASSES = [] {
    std::array<unsigned char, BUFFER_END + 1> classes{};
    classes.fill(OTHER);
    for (const unsigned char c : {' ', '\t', '\v', '\f'}) {
        classes[c] = BLANK;
    }
    classes['\n'] = LINE_FEED;
    classes['\r'] = CARRIAGE_RETURN;
    for (int c = '0'; c <= '9'; ++c) {
        classes[c] = static_cast<unsigned char>(c - '0');
    }
    for (int c = 'a'; c <= 'f'; ++c) {
        classes[c] = static_cast<unsigned char>(c - 'a' + 10);
        classes[c - 'a' + 'A'] = static_cast<unsigned char>(c - 'a' + 10);
    }
    return classes;
}();

unsigned class_of(int c)
{
    return BYTE_CLASSES[static_cast<unsigned>(c)];
}

// The value of c as a digit, or a value above every base; a digit of a base is one below it.
unsigned digit_of(int c)
{
    return class_of(c);
}

bool is_whitespace(int c)
{
    return class_of(c) >= BLANK;
}

// The next byte of stream, or END.
int stream_byte(std::FILE* stream)
{
    const int c = std::getc(stream);
    return c == EOF ? END : c;
}

class FileBytes;

// The digits of a number in base, from c, the first digit, whose value is digit,
// on to the byte after the last digit, which is left for the next read.
template <typename Bytes>
[[gnu::always_inline]] inline ReadResult read_digits(Bytes& in, int c, unsigned digit, unsigned base, bool negative,
                                                     std::int32_t& value)
{
    // Saturates at 2^32, beyond every 32-bit value, so that no run of digits can wrap it.
    constexpr std::uint64_t saturated = std::uint64_t{1} << 32;
    std::uint64_t magnitude = digit;
    if constexpr (std::is_same_v<Bytes, FileBytes>) {
        // The inner loop makes no call, so that the number and the cursor stay in
        // registers, which spares bench/process_cost.sh's main 4,700 instructions,
        // past its target: where the buffer runs out, it is filled again outside.
        c = in.take_in_buffer(c);
        for (;;) {
            for (digit = digit_of(c); digit < base; digit = digit_of(c)) {
                magnitude = std::min(magnitude * base + digit, saturated);
                c = in.take_in_buffer(c);
            }
            if (c != BUFFER_END) {
                break;
            }
            c = in.read_on();
        }
    } else {
        for (c = in.take(c), digit = digit_of(c); digit < base; c = in.take(c), digit = digit_of(c)) {
            magnitude = std::min(magnitude * base + digit, saturated);
        }
    }
    in.leave(c);

    // A 32-bit value reaches INT32_MAX above 0 and one more below.
    if (magnitude > std::uint64_t{INT32_MAX} + negative) {
        return ReadResult::too_large;
    }
    const auto signed_magnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signed_magnitude : signed_magnitude);
    return ReadResult::number;
}

// The reader behind read_int, over StreamBytes or the loader's FileBytes. The
// loader calls it directly, where it is inlined into the record loop: a call for
// each number would cost as much as reading it.
template <typename Bytes>
[[gnu::always_inline]] inline ReadResult read_number(Bytes& in, std::int32_t& value)
{
    int c = in.skip_whitespace();
    unsigned digit = digit_of(c);
    // Most numbers start with a digit from 1 to 9: they go straight to a copy of
    // the digits' loop of their own, where the base and the sign are constants,
    // which spares bench/process_cost.sh's main 13,500 instructions.
    if (digit - 1 < 9) {
        return read_digits(in, c, digit, 10, false, value);
    }
    // Anything else is the end of the input, a sign or a prefix first.
    if (c == END) {
        in.leave(c);
        return ReadResult::end_of_input;
    }
    const bool negative = c == '-';
    if (negative || c == '+') {
        c = in.take(c);
    }
    unsigned base = 10;
    if (c == '0') {
        c = in.take(c);
        if (c == 'x' || c == 'X') {
            base = 16;
            c = in.take(c);
        } else if (digit_of(c) < 8) {
            base = 8;
        } else {
            // A lone 0; whatever follows starts the next read.
            in.leave(c);
            value = 0;
            return ReadResult::number;
        }
    }
    digit = digit_of(c);
    if (digit >= base) {
        in.leave(c);
        return ReadResult::not_a_number;
    }
    return read_digits(in, c, digit, base, negative, value);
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

    // Reads the first byte, past a UTF-8 byte order mark at the very start, as some
    // editors write one.
    void start();
    // Takes c, the byte the read stands on, as the next character of the current
    // word, and returns the byte after it, or END.
    int take(int c)
    {
        keep(c);
        return next_byte();
    }
    // Takes c as take does, but gives BUFFER_END where the buffer runs out, without
    // reading the file; read_on then gives the byte after c.
    int take_in_buffer(int c)
    {
        keep(c);
        return next_ != end_ ? *next_++ : BUFFER_END;
    }
    int read_on() { return next_byte(); }
    // Leaves c, the byte where a read stopped, to start the next read: the byte that
    // ends a number is handed on rather than read again, which
    // bench/process_cost.sh's main needs.
    void leave(int c) { current_ = c; }
    // Moves past whitespace from the byte the last read left; returns the first
    // other byte, or END, which the read then leaves in turn.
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
    void keep(int c)
    {
        // Past the first EXCERPT_CHARS, one more tells that the word is longer.
        if (word_length_ <= EXCERPT_CHARS) {
            word_[word_length_] = static_cast<char>(c);
            ++word_length_;
        }
    }
    int next_byte() { return next_ != end_ || refill() ? *next_++ : END; }
    bool refill();

    std::FILE* stream_;
    unsigned char* next_ = nullptr;
    unsigned char* end_ = nullptr;
    int current_ = END;
    std::int64_t line_ = 1;
    std::size_t word_length_ = 0;
    std::array<char, EXCERPT_CHARS + 1> word_;
    Buffer& buffer_;
};

// The members below are inlined into the record loop, so that the cursor can stay
// in registers there: a call would take the reader's address. Called, refill, start
// and the excerpt cost bench/process_cost.sh's large file 27 % more instructions
// and main 7,100 more; skip_whitespace called, main 17,200 more.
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

[[gnu::always_inline]] inline void FileBytes::start()
{
    // The first read fills the buffer, so it holds the first three bytes unless the file is shorter.
    if (refill() && end_ - next_ >= 3 && next_[0] == 0xEF && next_[1] == 0xBB && next_[2] == 0xBF) {
        next_ += 3;
    }
    current_ = next_byte();
}

[[gnu::always_inline]] inline int FileBytes::skip_whitespace()
{
    int c = current_;
    unsigned kind = class_of(c);
    if (kind < BLANK) {
        // The current word goes on, or the file has ended.
        return c;
    }
    do {
        if (next_ == end_ && !refill()) {
            // The file has ended, or a read failed: c is not passed, so a line end
            // there stays on the line it ends.
            return END;
        }
        const int after = *next_++;
        // A line end is passed once a byte follows it; CR LF is one line end.
        if (kind == LINE_FEED || (kind == CARRIAGE_RETURN && after != '\n')) {
            ++line_;
        }
        c = after;
        kind = class_of(c);
    } while (kind >= BLANK);
    // A new word starts at c.
    word_length_ = 0;
    return c;
}

[[gnu::always_inline]] inline FileBytes::Excerpt FileBytes::excerpt()
{
    while (word_length_ <= EXCERPT_CHARS && current_ != END && !is_whitespace(current_)) {
        current_ = take(current_);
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
// Inlined into load_graph_from, where the reader is a local whose members the
// compiler can keep in registers; called, with the reader by reference, it costs
// bench/process_cost.sh's main 5,600 instructions more, past its target.
[[gnu::always_inline]] inline bool fill_tables(FileBytes& bytes, Rejection& rejection)
{
    clear_graph();
    bytes.start();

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

    // 64 bits, so that counting up to the largest edge_count cannot wrap. The count
    // is read once: the characters a message may show are stored as chars, which
    // could alias edge_count, so that it would be read again for every record.
    const std::int64_t records = edge_count;
    for (std::int64_t record = 1; record <= records; ++record) {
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

int StreamBytes::take([[maybe_unused]] int c)
{
    return stream_byte(stream);
}

void StreamBytes::leave(int c)
{
    if (c != END) {
        std::ungetc(c, stream);
    }
}

int StreamBytes::skip_whitespace()
{
    int c = stream_byte(stream);
    while (is_whitespace(c)) {
        c = stream_byte(stream);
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
