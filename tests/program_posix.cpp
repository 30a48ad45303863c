// Runs of the program with no terminal on POSIX, and what the terminal sessions share with them.
#include "process_posix.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void exec_program(const std::string& folder, const std::vector<std::string>& command)
{
    for (const int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGPIPE, SIGUSR1, SIGUSR2, SIGXCPU,
                                    SIGXFSZ, SIGVTALRM, SIGPROF, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) {
        std::signal(signal_number, SIG_DFL);
    }
    // The blocked mask survives execv too, so it is emptied here.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // execv wants char*, so the words are copied to be writable; words must not change once
    // arguments points into it.
    std::vector<std::string> words = command.empty() ? std::vector<std::string>{ARBMINIM_LAUNCH} : command;
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    if (chdir(folder.c_str()) == 0) {
        execv(arguments[0], arguments.data());
    }
    // Reached when chdir or execv fails. _exit skips the exit handlers and the stdio flush that
    // this fork copied from the test process; 127 is the shell's code for a command not found.
    _exit(127);
}

void write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ASSERT_GT(n, 0) << std::strerror(errno);
        done += static_cast<std::size_t>(n);
    }
}

bool read_into(int fd, std::string& text, std::chrono::milliseconds wait)
{
    pollfd ready{fd, POLLIN, 0};
    // A timeout and a failed poll both return true, so a caller that loops needs a deadline of its
    // own.
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
        return true;
    }
    std::array<char, 4096> buffer{};
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n <= 0) {
        return n < 0 && errno == EINTR;
    }
    text.append(buffer.data(), static_cast<std::size_t>(n));
    return true;
}

std::string as_text_output(const std::string& output)
{
    return output;
}

Finished run_without_terminal(const WorkFolder& folder, const std::string& input,
                              const std::optional<std::string>& stdout_file)
{
    int to_program[2];
    int from_program[2];
    if (pipe(to_program) != 0 || pipe(from_program) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        for (const int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) {
            close(fd);
        }
        return {};
    }
    if (pid == 0) {
        // A new session has no controlling terminal, so the program cannot reach the test's
        // through /dev/tty.
        setsid();
        dup2(to_program[0], STDIN_FILENO);
        dup2(stdout_file ? open(stdout_file->c_str(), O_WRONLY) : from_program[1], STDOUT_FILENO);
        // Left open, the child's own copy of to_program[1] would keep its standard input from ever
        // ending.
        close(to_program[0]);
        close(to_program[1]);
        close(from_program[0]);
        close(from_program[1]);
        exec_program(folder.path());
    }
    // The read loop below sees end of data only once every write end is closed, this one included.
    close(to_program[0]);
    close(from_program[1]);
    // Set after the fork, so the child is unaffected. If the program ends without reading its
    // input, write then fails with EPIPE instead of a signal ending the test process.
    const auto old_pipe_action = std::signal(SIGPIPE, SIG_IGN);
    write_all(to_program[1], input);
    close(to_program[1]);
    std::signal(SIGPIPE, old_pipe_action);

    Finished finished{"", std::nullopt};
    const auto deadline = Clock::now() + PATIENCE;
    while (read_into(from_program[0], finished.output, 100ms)) {
        if (Clock::now() > deadline) {
            ADD_FAILURE() << "the program did not end by itself; output so far: " << finished.output;
            kill(pid, SIGKILL);
            break;
        }
    }
    close(from_program[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        finished.exit_code = WEXITSTATUS(status);
    }
    return finished;
}
