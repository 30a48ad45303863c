// Runs the built program as a user would, in a folder of its own: with no
// terminal or console at all, and (on POSIX) on a fresh pseudo-terminal that the
// test types into.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// A fresh folder holding arbminim.txt (unless graph is nullopt); removed with the object.
class WorkFolder {
public:
    explicit WorkFolder(const std::optional<std::string>& graph);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file into the folder and returns its full path.
    std::string add_file(const std::string& name, const std::string& content) const;

private:
    std::string path_;
};

struct Finished {
    std::string output;
    // nullopt when the program was ended by a signal.
    std::optional<int> exit_code;
};

// Runs the program with no terminal or console, with input on standard input and
// standard output captured, or sent to stdout_file when given. Fails the test if
// it does not end by itself.
Finished run_without_terminal(const WorkFolder& folder, const std::string& input,
                              const std::optional<std::string>& stdout_file = std::nullopt);

// The output as the platform writes text: on Windows each line end is CR LF.
std::string as_text_output(const std::string& output);

// Generous: these bound a hang, they do not measure speed.
inline constexpr std::chrono::seconds PATIENCE{30};
