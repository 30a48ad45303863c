// The web build's loads, with the record log told what the loader reads.
#include "logged_load.hpp"

#include "graph.hpp"
#include "loader.hpp"
#include "read_log.hpp"

bool load_graph_logged(std::FILE* in)
{
    read_log.clear();
    LoggedBytes bytes{in};
    return load_with_log(bytes, read_log.message, read_log);
}

bool load_graph_file_logged()
{
    std::FILE* file = std::fopen("arbminim.txt", "rb");
    if (file == nullptr) {
        read_log.clear();
        clear_graph();
        return false;
    }
    const bool accepted = load_graph_logged(file);
    std::fclose(file);
    return accepted;
}
