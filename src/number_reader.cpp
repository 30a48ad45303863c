// The integer reader's byte sources: a stream's, and the graph file's with its
// excerpts for messages.
#include "number_reader.hpp"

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
