// The web build's loads of a graph file: the loader's, with the record log
// (read_log.hpp) told what it reads.
#pragma once

#include <cstdio>

// Loads an open graph file as load_graph_from does, filling the tables, and keeps
// its log in read_log. Returns whether the graph was accepted.
bool load_graph_logged(std::FILE* in);

// Opens "arbminim.txt" and loads it as load_graph does, without its report on
// standard output, keeping the log in read_log.
bool load_graph_file_logged();
