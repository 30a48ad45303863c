// The program on a pseudo-terminal, with the test playing the user and, for a job, the shell.
#include "terminal_session.hpp"

#include "process_posix.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// What the test asks of the stand-in shell, as a user types fg or bg.
constexpr char TO_FOREGROUND = 'f';
constexpr char TO_BACKGROUND = 'b';

// In the child that stands in for the shell: starts the program as a job in the
// foreground of the terminal, reports its pid and then every change of its state
// on reports, and ends when the program does. As shells do, it takes the terminal
// back when the job stops, and continues it in the foreground or the background
// when asked on commands.
[[noreturn]] void run_as_shell(const std::function<void()>& exec_job, bool in_foreground, int reports, int commands)
{
    const pid_t job = fork();
    if (job == 0) {
        // Both sides set the group and the foreground, as shells do, so that neither order races.
        setpgid(0, 0);
        if (in_foreground) {
            std::signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDERR_FILENO, getpid());
        }
        exec_job();
    }
    if (job < 0) {
        // Without a report the test refuses the session.
        _exit(1);
    }
    setpgid(job, job);
    std::signal(SIGTTOU, SIG_IGN);
    if (in_foreground) {
        tcsetpgrp(STDERR_FILENO, job);
    }
    // The test reads the job's pid from here; with no report it refuses the session.
    if (write(reports, &job, sizeof job) != sizeof job) {
        kill(job, SIGKILL);
        _exit(1);
    }
    for (;;) {
        pollfd command{commands, POLLIN, 0};
        char asked = 0;
        if (poll(&command, 1, 5) > 0 && read(commands, &asked, 1) == 1) {
            if (asked == TO_FOREGROUND) {
                tcsetpgrp(STDERR_FILENO, job);
            }
            kill(-job, SIGCONT);
        }
        int status = 0;
        if (waitpid(job, &status, WNOHANG | WUNTRACED | WCONTINUED) == job) {
            if (WIFSTOPPED(status)) {
                tcsetpgrp(STDERR_FILENO, getpgrp());
            }
            const bool reported = write(reports, &status, sizeof status) == sizeof status;
            if (!reported || WIFEXITED(status) || WIFSIGNALED(status)) {
                break;
            }
        }
    }
    _exit(0);
}

} // namespace

std::optional<std::string> no_pseudo_terminal()
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        close(master);
        close(slave);
        return std::nullopt;
    }
    const int error = errno;
    // The errors of a system without pseudo-terminals; any other is the session's to report.
    if (error == ENOENT || error == ENODEV || error == ENXIO) {
        return std::string("no pseudo-terminal can be had here: openpty: ") + std::strerror(error);
    }
    return std::nullopt;
}

void TerminalTest::SetUp()
{
    if (const std::optional<std::string> reason = no_pseudo_terminal()) {
        GTEST_SKIP() << *reason;
    }
}

TerminalSession::TerminalSession(const WorkFolder& folder, const std::optional<std::string>& stdin_file,
                                 const std::optional<std::string>& stdout_file, Launch launch,
                                 const std::vector<std::string>& command)
{
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) {
        refuse_to_start(std::string("openpty: ") + std::strerror(errno));
    }
    if (tcgetattr(slave_, &initial_mode_) != 0) {
        refuse_to_start(std::string("tcgetattr: ") + std::strerror(errno));
    }
    int report_pipe[2] = {-1, -1};
    int command_pipe[2] = {-1, -1};
    const bool as_job = launch != Launch::session_leader;
    if (as_job) {
        if (pipe(report_pipe) != 0) {
            refuse_to_start(std::string("pipe: ") + std::strerror(errno));
        }
        reports_ = report_pipe[0];
        if (pipe(command_pipe) != 0) {
            close(report_pipe[1]);
            refuse_to_start(std::string("pipe: ") + std::strerror(errno));
        }
        commands_ = command_pipe[1];
    }
    const pid_t child = fork();
    if (child < 0) {
        close(report_pipe[1]);
        close(command_pipe[0]);
        refuse_to_start(std::string("fork: ") + std::strerror(errno));
    }
    if (child == 0) {
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        const int input = stdin_file ? open(stdin_file->c_str(), O_RDONLY) : slave_;
        dup2(input, STDIN_FILENO);
        const int output = stdout_file ? open(stdout_file->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) : slave_;
        dup2(output, STDOUT_FILENO);
        dup2(slave_, STDERR_FILENO);
        close(master_);
        close(slave_);
        const auto exec_job = [&folder, &command] { exec_program(folder.path(), command); };
        if (as_job) {
            close(report_pipe[0]);
            close(command_pipe[1]);
            run_as_shell(exec_job, launch == Launch::shell_job, report_pipe[1], command_pipe[0]);
        }
        exec_job();
    }
    if (launch == Launch::session_leader) {
        pid_ = child;
        return;
    }
    shell_pid_ = child;
    close(report_pipe[1]);
    close(command_pipe[0]);
    pid_t job = -1;
    if (read(reports_, &job, sizeof job) != sizeof job || job <= 0) {
        refuse_to_start("the stand-in shell did not start the program");
    }
    pid_ = job;
}

void TerminalSession::refuse_to_start(const std::string& why)
{
    if (shell_pid_ > 0) {
        // The shell has not reported a job, so it is the only process to end.
        kill(shell_pid_, SIGKILL);
        waitpid(shell_pid_, nullptr, 0);
    }
    for (const int fd : {master_, slave_, reports_, commands_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    throw std::runtime_error("the program could not be started on a terminal: " + why);
}

TerminalSession::~TerminalSession()
{
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        if (shell_pid_ < 0) {
            waitpid(pid_, nullptr, 0);
        }
    }
    if (shell_pid_ > 0) {
        waitpid(shell_pid_, nullptr, 0);
        close(reports_);
        close(commands_);
    }
    close(master_);
    close(slave_);
}

void TerminalSession::type(const std::string& keys) const
{
    write_all(master_, keys);
}

void TerminalSession::continue_in_foreground() const
{
    write_all(commands_, std::string(1, TO_FOREGROUND));
}

void TerminalSession::continue_in_background() const
{
    write_all(commands_, std::string(1, TO_BACKGROUND));
}

void TerminalSession::set_mode(const termios& mode) const
{
    if (tcsetattr(slave_, TCSANOW, &mode) != 0) {
        ADD_FAILURE() << "tcsetattr: " << std::strerror(errno);
    }
}

void TerminalSession::read_available(std::chrono::milliseconds wait)
{
    read_into(master_, screen_, wait);
}

bool TerminalSession::wait_until(const std::function<bool(const std::string&)>& done)
{
    const auto deadline = Clock::now() + PATIENCE;
    while (!done(screen_)) {
        if (Clock::now() > deadline) {
            return false;
        }
        read_available(50ms);
    }
    return true;
}

bool TerminalSession::wait_for_text(const std::string& text, int count)
{
    return wait_until(
        [&](const std::string& screen) { return occurrences(screen, text) >= static_cast<std::size_t>(count); });
}

bool TerminalSession::wait_for_screen(const std::string& expected)
{
    // A screen that has grown past the expected one cannot come to equal it.
    return wait_until([&](const std::string& screen) { return screen.size() >= expected.size(); }) &&
           screen_ == expected;
}

bool TerminalSession::wait_for_key_mode() const
{
    const auto deadline = Clock::now() + PATIENCE;
    while ((mode().c_lflag & ICANON) != 0) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

namespace {

// The first field of /proc/PID/syscall (proc(5)): the number of the system call in
// which the task is blocked, -1 when it is blocked outside one, "running" while it
// runs; nullopt when the file cannot be read.
std::optional<std::string> current_call(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
    std::string first_field;
    if (!(file >> first_field)) {
        return std::nullopt;
    }
    return first_field;
}

// The number that /proc/PID/syscall shows for a task blocked in select, learned from
// a child that sits in select: under qemu-user the file shows the host's call in the
// host's numbering, which no header of the emulated machine gives, and the C library
// may serve select by another call, as glibc does by pselect6. nullopt when it cannot
// be learned.
std::optional<std::string> select_call_number()
{
    int ready[2];
    if (pipe(ready) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const char started = 's';
        (void)!write(ready[1], &started, 1);
        close(ready[1]);
        for (;;) {
            timeval long_wait{60, 0};
            select(0, nullptr, nullptr, nullptr, &long_wait);
        }
    }
    close(ready[1]);
    char started = 0;
    const bool child_started = child > 0 && read(ready[0], &started, 1) == 1;
    close(ready[0]);
    std::optional<std::string> number;
    const auto deadline = Clock::now() + PATIENCE;
    while (child_started && Clock::now() < deadline) {
        number = current_call(child);
        // Past its report the child blocks in nothing but select.
        if (!number || (*number != "running" && *number != "-1")) {
            break;
        }
        number.reset();
        std::this_thread::sleep_for(1ms);
    }
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    return number;
}

} // namespace

bool TerminalSession::wait_for_rest_of_key() const
{
    const std::optional<std::string> select_number = select_call_number();
    const auto deadline = Clock::now() + PATIENCE;
    for (;;) {
        int unread = 0;
        if (ioctl(slave_, FIONREAD, &unread) != 0) {
            throw std::runtime_error(std::string("FIONREAD: ") + std::strerror(errno));
        }
        if (unread == 0 && !select_number) {
            // Where no task's call can be seen, the rest comes after a pause short of
            // the program's 100 ms gap: a weaker check, which a program that does not
            // wait at all still fails.
            std::cerr << "note: /proc/PID/syscall cannot be read here; the rest of the key follows a 20 ms pause\n";
            std::this_thread::sleep_for(20ms);
            return true;
        }
        if (unread == 0 && current_call(pid_) == select_number) {
            return true;
        }
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
}

namespace {

// Whether the mask on the line of /proc/PID/status that starts with field holds signal_number.
bool status_mask_holds(const std::string& status, const std::string& field, int signal_number)
{
    const std::size_t at = status.find("\n" + field + ":\t");
    if (at == std::string::npos) {
        throw std::runtime_error("no " + field + " in /proc/PID/status");
    }
    const unsigned long long mask = std::stoull(status.substr(at + field.size() + 3, 16), nullptr, 16);
    return ((mask >> (signal_number - 1)) & 1U) != 0;
}

} // namespace

bool TerminalSession::wait_until_signal_handled(int signal_number) const
{
    const std::string status_file = "/proc/" + std::to_string(pid_) + "/status";
    const auto deadline = Clock::now() + PATIENCE;
    for (;;) {
        std::ifstream file(status_file);
        const std::string status{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const bool pending =
            status_mask_holds(status, "SigPnd", signal_number) || status_mask_holds(status, "ShdPnd", signal_number);
        if (!pending && status_mask_holds(status, "SigCgt", signal_number) && (mode().c_lflag & ICANON) == 0) {
            return true;
        }
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
}

std::optional<int> TerminalSession::next_status(Clock::time_point deadline)
{
    for (;;) {
        int status = 0;
        if (shell_pid_ > 0) {
            pollfd report{reports_, POLLIN, 0};
            if (poll(&report, 1, 0) > 0 && read(reports_, &status, sizeof status) == sizeof status) {
                return status;
            }
        } else if (waitpid(pid_, &status, WNOHANG) == pid_) {
            return status;
        }
        if (Clock::now() > deadline) {
            return std::nullopt;
        }
        read_available(10ms);
    }
}

std::optional<int> TerminalSession::wait_for_status(std::chrono::milliseconds timeout, bool (*wanted)(int))
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::optional<int> status = next_status(deadline);
        if (!status) {
            return std::nullopt;
        }
        if (WIFEXITED(*status) || WIFSIGNALED(*status)) {
            exited_ = true;
            read_available(0ms);
            return status;
        }
        if (wanted(*status)) {
            return status;
        }
    }
}

std::optional<int> TerminalSession::wait_for_exit(std::chrono::milliseconds timeout)
{
    return wait_for_status(timeout, [](int) { return false; });
}

bool TerminalSession::wait_for_stop(std::chrono::milliseconds timeout)
{
    const std::optional<int> status = wait_for_status(timeout, [](int state) { return WIFSTOPPED(state); });
    return status && WIFSTOPPED(*status);
}

termios TerminalSession::mode() const
{
    termios current{};
    if (tcgetattr(slave_, &current) != 0) {
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    }
    return current;
}

std::string TerminalSession::unread_input() const
{
    termios raw = mode();
    raw.c_lflag &= ~tcflag_t{ICANON};
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &raw);
    std::string unread;
    std::array<char, 256> buffer{};
    // With VMIN and VTIME 0 a read returns at once, with 0 when nothing is left.
    for (ssize_t n = read(slave_, buffer.data(), buffer.size()); n > 0;
         n = read(slave_, buffer.data(), buffer.size())) {
        unread.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return unread;
}

bool same_mode(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}
