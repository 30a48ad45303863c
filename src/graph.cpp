#include "graph.hpp"

#include "graph_reading.hpp"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstddef>

std::int32_t node_count = 0;
std::int32_t edge_count = 0;
std::array<CostRow, TABLE_SLOTS> cost_matrix{};

namespace {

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

} // namespace

// The reader behind read_int and the loader's.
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

template ReadResult read_number(FileBytes& in, std::int32_t& value);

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

FileBytes::Excerpt FileBytes::excerpt()
{
    while (word_length_ <= EXCERPT_CHARS && peek() != EOF && !is_whitespace(peek())) {
        advance();
    }
    return excerpt_of(word());
}

FileBytes::Excerpt excerpt_of(std::string_view kept)
{
    FileBytes::Excerpt text{};
    const std::size_t shown = std::min(kept.size(), FileBytes::EXCERPT_CHARS);
    for (std::size_t i = 0; i < shown; ++i) {
        const char c = kept[i];
        text[i] = c >= ' ' && c < 0x7F ? c : '?';
    }
    if (kept.size() > FileBytes::EXCERPT_CHARS) {
        std::copy_n("...", 3, text.begin() + shown);
    }
    return text;
}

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

bool reject_node_count(Rejection& rejection)
{
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                        "numarul de noduri %" PRId32 " nu este intre 0 si %" PRId32, node_count, MAX_NODE);
    rejection.at_end = false;
    return false;
}

bool reject_edge_count(Rejection& rejection)
{
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                        "numarul de muchii %" PRId32 " este negativ", edge_count);
    rejection.at_end = false;
    return false;
}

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

bool reject_node(Rejection& rejection, std::int64_t record, std::int32_t node)
{
    (void)std::snprintf(rejection.problem.data(), rejection.problem.size(),
                        "muchia %" PRId64 " are nodul %" PRId32 ", in afara intervalului 0..%" PRId32, record, node,
                        MAX_NODE);
    rejection.at_end = false;
    return false;
}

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

bool finish_load(FileBytes& bytes, bool filled, const Rejection& rejection, LoadMessage& message)
{
    // Showing the word where reading stopped may read on, and that read may fail too.
    const FileBytes::Excerpt excerpt = filled || rejection.at_end ? FileBytes::Excerpt{} : bytes.excerpt();
    // A read that failed is no end of the file: what was read cannot stand for it, whatever it held.
    if (bytes.failed()) {
        (void)std::snprintf(message.data(), message.size(),
                            "graf respins: fisierul nu poate fi citit (linia %" PRId64 ")\n", bytes.line());
    } else if (filled) {
        return true;
    } else if (rejection.at_end) {
        (void)std::snprintf(message.data(), message.size(),
                            "graf respins: %s (linia %" PRId64 ": sfarsitul fisierului)\n", rejection.problem.data(),
                            bytes.line());
    } else {
        (void)std::snprintf(message.data(), message.size(), "graf respins: %s (linia %" PRId64 ": \"%s\")\n",
                            rejection.problem.data(), bytes.line(), excerpt.data());
    }
    clear_graph();
    return false;
}

namespace {

// The loader's own log, which keeps nothing.
struct NoLog {
    void number(FileBytes& /*bytes*/, std::int64_t /*record*/, std::int32_t /*field*/, std::int32_t /*value*/) {}
    void finish(FileBytes& /*bytes*/, bool /*accepted*/, const Rejection& /*rejection*/) {}
};

} // namespace

bool load_graph_from(std::FILE* in, std::FILE* messages)
{
    LoadMessage message{};
    NoLog log;
    const bool accepted = load_with_log(in, message, log);
    if (!accepted) {
        std::fputs(message.data(), messages);
    }
    return accepted;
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
