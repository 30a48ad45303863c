// What the runs with no terminal and the terminal sessions share on POSIX:
// starting the program in a child, and writing and reading a descriptor.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// In the child: default signal handling and an empty mask, as a shell would give a
// program, then the command in folder; an empty command is the program under test.
[[noreturn]] void exec_program(const std::string& folder, const std::vector<std::string>& command = {});

// Writes all of bytes to fd, failing the test on an error.
void write_all(int fd, const std::string& bytes);

// Appends what fd has to text, waiting up to wait for the first byte; false at end of data.
bool read_into(int fd, std::string& text, std::chrono::milliseconds wait);
