// Feeds graph text to the loader through a real stream.
#pragma once

#include "graph.hpp"
#include "loader.hpp"

#include <cstdio>
#include <string>

struct LoadOutcome {
    bool accepted;
    std::string messages;
};

// A temporary stream holding text, positioned at its start.
inline std::FILE* stream_of(const std::string& text)
{
    std::FILE* stream = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), stream);
    std::rewind(stream);
    return stream;
}

inline std::string rest_of(std::FILE* stream)
{
    std::string rest;
    for (int c = std::getc(stream); c != EOF; c = std::getc(stream)) {
        rest += static_cast<char>(c);
    }
    return rest;
}

inline LoadOutcome load_text(const std::string& text)
{
    std::FILE* in = stream_of(text);
    std::FILE* messages = std::tmpfile();
    const bool accepted = load_graph_from(in, messages);
    std::rewind(messages);
    LoadOutcome outcome{accepted, rest_of(messages)};
    std::fclose(messages);
    std::fclose(in);
    return outcome;
}
