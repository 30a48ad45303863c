// The program on a real pseudo-terminal, as a user at a shell runs it.
#pragma once

#include "program.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

// How the program is started on its terminal.
enum class Launch {
    // As the leader of the terminal's session, the simplest way to give it a terminal.
    // Its process group is orphaned, so stop signals cannot stop it.
    session_leader,
    // As a shell starts a job: a process of its own in a group of its own, in the
    // foreground of the terminal, under a parent that stays in the session and
    // reports each stop, continue and end.
    shell_job,
    // As a shell starts a job with &: the same, but with the terminal left to the shell.
    background_job,
};

// Why no pseudo-terminal can be had here, as on a build machine with /dev/pts
// hidden; nullopt when one can.
std::optional<std::string> no_pseudo_terminal();

// The fixture of every test that needs a pseudo-terminal: where none can be had,
// the test is skipped with the reason, and the tests that need none still run.
class TerminalTest : public testing::Test {
protected:
    void SetUp() override;
};

// The program running on a pseudo-terminal whose slave side the test also holds,
// so that the terminal's mode and unread input can be inspected after the exit.
// A session that cannot start throws std::runtime_error, which fails the test: no
// session exists without a program, so pid() is always above 0.
class TerminalSession {
public:
    // When given, standard input comes from stdin_file and standard output goes to
    // stdout_file instead of the terminal; command runs instead of the program under test.
    explicit TerminalSession(const WorkFolder& folder, const std::optional<std::string>& stdin_file = std::nullopt,
                             const std::optional<std::string>& stdout_file = std::nullopt,
                             Launch launch = Launch::session_leader, const std::vector<std::string>& command = {});
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Sends bytes as keys typed on the terminal, in one write.
    void type(const std::string& keys) const;
    // Reads the screen until it holds text count times; false if that did not happen in time.
    bool wait_for_text(const std::string& text, int count = 1);
    // Reads the screen until done holds for it; false if it did not in time.
    bool wait_until(const std::function<bool(const std::string&)>& done);
    // Reads the screen until it equals expected; false if it did not in time.
    bool wait_for_screen(const std::string& expected);
    // Waits until the program has put the terminal into single-key mode.
    bool wait_for_key_mode() const;
    // Waits until the terminal holds no typed input that the program has not read and
    // the program waits in select for more, as it does for the rest of one key.
    bool wait_for_rest_of_key() const;
    // Waits until a signal sent to the program has been delivered and its handler is
    // in place again (it is reset on delivery), with the terminal in key mode.
    bool wait_until_signal_handled(int signal_number) const;
    // Waits for the program to end; nullopt if it is still running after timeout.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    // For a job: waits until the program has stopped; false if it did not in time.
    // The stand-in shell has then taken the terminal back.
    bool wait_for_stop(std::chrono::milliseconds timeout);
    // For a stopped job: continues it as fg does, with the terminal given back, or as bg does.
    void continue_in_foreground() const;
    void continue_in_background() const;
    // Puts a mode on the terminal, as a shell does for its own line editing.
    void set_mode(const termios& mode) const;
    // Everything written to the terminal so far.
    const std::string& screen() const { return screen_; }
    // The terminal's mode; throws when it cannot be read, as a zeroed mode would pass for key mode.
    termios mode() const;
    const termios& initial_mode() const { return initial_mode_; }
    // Input the program left unread on the terminal. Changes the mode, so call it last.
    std::string unread_input() const;
    pid_t pid() const { return pid_; }

private:
    // Undoes what the constructor did so far and throws: the test fails, with no session left.
    [[noreturn]] void refuse_to_start(const std::string& why);
    void read_available(std::chrono::milliseconds wait);
    // The program's next change of state as waitpid reports it, reading the screen
    // meanwhile; nullopt if none came by deadline.
    std::optional<int> next_status(std::chrono::steady_clock::time_point deadline);
    // Waits for a state for which wanted holds, or for the end; nullopt if neither came in time.
    std::optional<int> wait_for_status(std::chrono::milliseconds timeout, bool (*wanted)(int));

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    // For a job: the parent standing in for the shell, the pipe on which it
    // reports, and the one on which it is asked to continue the job.
    pid_t shell_pid_ = -1;
    int reports_ = -1;
    int commands_ = -1;
    bool exited_ = false;
    termios initial_mode_{};
    std::string screen_;
};

bool same_mode(const termios& a, const termios& b);
