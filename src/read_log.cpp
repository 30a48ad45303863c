// The record log's bookkeeping: each number the loader tells it of, what each
// record did, and where reading stopped.
#include "read_log.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

ReadLog read_log{};

void LoggedBytes::keep(char c)
{
    if (number_length_ >= NUMBER_TEXT_CHARS) {
        // Of a 32-bit value's characters after the first half, only the last 11 can be
        // other than 0: the first half stays, and the zeros after it give way.
        char* const half = number_.data() + NUMBER_TEXT_CHARS / 2;
        std::copy(half + 1, number_.data() + NUMBER_TEXT_CHARS, half);
        number_.back() = c;
    } else {
        number_[number_length_] = c;
    }
    ++number_length_;
}

LoggedBytes::NumberText LoggedBytes::number_text() const
{
    NumberText text{};
    const std::size_t kept = std::min(number_length_, NUMBER_TEXT_CHARS);
    if (kept == number_length_) {
        std::copy_n(number_.begin(), kept, text.begin());
        return text;
    }
    const char* const half = number_.data() + NUMBER_TEXT_CHARS / 2;
    char* end = std::copy(number_.data(), half, text.data());
    end = std::copy_n("...", 3, end);
    std::copy(half, number_.data() + NUMBER_TEXT_CHARS, end);
    return text;
}

namespace {

// The numbers of a place: the counts' row has two, a record three.
std::int32_t fields_of(std::int64_t record)
{
    return record == 0 ? 2 : 3;
}

// Two or more characters after the sign, starting with 0: octal or hexadecimal.
bool is_not_decimal(std::string_view text)
{
    if (text.starts_with('-') || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    return text.size() >= 2 && text.front() == '0';
}

// The text a number was read from, or an empty one when that is its value in decimal.
LoggedBytes::NumberText text_unless_decimal(const LoggedBytes::NumberText& text, std::int32_t value)
{
    std::array<char, 16> decimal{};
    const auto written = std::to_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (std::string_view(text.data()) ==
        std::string_view(decimal.data(), static_cast<std::size_t>(written.ptr - decimal.data()))) {
        return LoggedBytes::NumberText{};
    }
    return text;
}

// The byte at the cursor when it cuts the number just read short, or 0.
std::int32_t cut_by(FileBytes& bytes)
{
    const int after = bytes.peek();
    return after == EOF || is_whitespace(after) ? 0 : after;
}

bool is_split(std::int32_t ended_by)
{
    return ended_by == '.' || ended_by == '+' || ended_by == '-' || (ended_by >= '0' && ended_by <= '9');
}

// A byte as the log shows it: '?' for one that is not printable ASCII.
char printable(int c)
{
    return c >= ' ' && c < 0x7F ? static_cast<char>(c) : '?';
}

// The current word from start on, or nothing when start is past what it keeps.
std::string_view word_from(const FileBytes& bytes, std::size_t start)
{
    std::string_view word = bytes.word();
    word.remove_prefix(std::min(start, word.size()));
    return word;
}

} // namespace

void ReadLog::number(LoggedBytes& bytes, std::int64_t record, std::int32_t field, std::int32_t value)
{
    const LoggedBytes::NumberText text = bytes.number_text();
    // Nothing after the m-th record's last number is read before the load is over.
    const bool last = record == edge_count && field == fields_of(record) - 1;
    const std::int32_t ended_by = last ? 0 : cut_by(bytes);
    next_start = ended_by != 0 ? bytes.word().size() : 0;

    if (field == 0) {
        current.line = bytes.line();
    }
    current.numbers[field] = LoggedNumber{value, text_unless_decimal(text, value), ended_by, is_split(ended_by),
                                          is_not_decimal(text.data())};
    next_record = record;
    next_field = field + 1;
    if (next_field < fields_of(record)) {
        return;
    }
    next_record = record + 1;
    next_field = 0;
    if (record > 0) {
        note_effect(record);
    }
    if (record <= LOGGED_RECORDS) {
        rows[record] = current;
    }
    current = LoggedRecord{};
}

void ReadLog::note_effect(std::int64_t record)
{
    ++records;
    const std::int32_t x = current.numbers[0].value;
    const std::int32_t y = current.numbers[1].value;
    if (x < 1 || x > node_count || y < 1 || y > node_count) {
        current.effect = RecordEffect::outside;
    } else if (x == y) {
        current.effect = RecordEffect::self_link;
    }
    const std::int64_t earlier = last_record[x][y];
    if (earlier != 0 && earlier <= LOGGED_RECORDS) {
        rows[earlier].effect = RecordEffect::replaced;
        rows[earlier].replaced_by = record;
    }
    last_record[x][y] = record;
    last_record[y][x] = record;
}

void ReadLog::finish(LoggedBytes& bytes, bool accepted, const Rejection& rejection)
{
    stop_record = next_record;
    stop_field = next_field;
    if (!accepted) {
        stop = bytes.failed() ? ReadingStop::unreadable : ReadingStop::rejected;
        stop_line = bytes.line();
        if (stop == ReadingStop::rejected && !rejection.at_end) {
            if (next_start < bytes.word().size()) {
                const FileBytes::Excerpt text = excerpt_of(word_from(bytes, next_start));
                std::copy(text.begin(), text.end(), stop_text.begin());
            } else {
                keep_failed_text(bytes);
            }
        }
        return;
    }
    stop = ReadingStop::accepted;
    // The last number's end, and what follows it, which the loader passed over.
    const std::int64_t last = edge_count;
    if (last <= LOGGED_RECORDS) {
        LoggedNumber& number = rows[last].numbers[fields_of(last) - 1];
        number.ended_by = cut_by(bytes);
        number.split = is_split(number.ended_by);
    }
    if (bytes.skip_whitespace() == EOF) {
        return;
    }
    stop_line = bytes.line();
    for (std::size_t i = 0; i + 1 < stop_text.size(); ++i) {
        const int c = bytes.peek();
        if (c == EOF || c == '\n' || c == '\r') {
            break;
        }
        stop_text[i] = printable(c);
        bytes.advance();
    }
}

// Reading stopped past what the word keeps, where no excerpt of the loader's has read:
// the failed read's own characters, then the word's from where it stopped.
void ReadLog::keep_failed_text(LoggedBytes& bytes)
{
    const LoggedBytes::NumberText read = bytes.number_text();
    std::size_t i = 0;
    for (; i + 1 < stop_text.size() && read[i] != '\0'; ++i) {
        stop_text[i] = printable(read[i]);
    }
    for (; i + 1 < stop_text.size(); ++i) {
        const int c = bytes.peek();
        if (c == EOF || is_whitespace(c)) {
            break;
        }
        stop_text[i] = printable(c);
        bytes.advance();
    }
}

void ReadLog::clear()
{
    rows.fill(LoggedRecord{});
    records = 0;
    stop = ReadingStop::no_file;
    stop_line = 0;
    stop_record = 0;
    stop_field = 0;
    stop_text = {};
    message = {};
    current = LoggedRecord{};
    next_record = 0;
    next_field = 0;
    next_start = 0;
    last_record = {};
}
