// The loader's rejections, its end of a load and its load of "arbminim.txt",
// whose log keeps nothing.
#include "loader.hpp"

#include <cerrno>
#include <cinttypes>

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
    FileBytes bytes{in};
    LoadMessage message{};
    NoLog log;
    const bool accepted = load_with_log(bytes, message, log);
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
