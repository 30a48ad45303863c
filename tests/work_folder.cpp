/*
 * Gives a test its own directory under the system's temporary path, optionally holding a graph
 * file, and deletes it with its contents on destruction.
 */
#include "program.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

WorkFolder::WorkFolder(const std::optional<std::string>& graph)
{
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937 random(seed());
    // A name no other run is using: create_directory is false for one that exists.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::filesystem::path candidate = temporary / ("arbminim-test-" + std::to_string(random()));
        std::error_code error;
        // A failure leaves path_ empty, so the loop draws another number, up to 100 times.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate.string();
        }
    }
    if (path_.empty()) {
        ADD_FAILURE() << "could not make a work folder under " << temporary;
        return;
    }
    if (graph) {
        add_file("arbminim.txt", *graph);
    }
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    // The error_code overload avoids a filesystem_error, which would terminate the program if it
    // left a destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string WorkFolder::add_file(const std::string& name, const std::string& content) const
{
    const std::string file = (std::filesystem::path(path_) / name).string();
    // The unnamed stream closes when this statement ends, so the file is written out before its
    // path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}
