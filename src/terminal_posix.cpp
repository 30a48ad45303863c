// The console services on a POSIX terminal: control sequences for the clear, and
// termios and signal handling for the key.
//
// The terminal's mode belongs to whoever is in its foreground: the mode is written
// only while this process is, so a job sent to the background never overwrites the
// shell's own mode. The wait sets key mode again on every pass, and a continue sets
// it again at once; every signal that ends or stops the process puts the found mode
// back first, and one that ends it also ends the open line.
#include "terminal.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int NOT_OPENED = -2;
constexpr int ESC = 0x1b;
// How long the later bytes of one key may trail its first byte.
constexpr suseconds_t KEY_SEQUENCE_GAP_US = 100'000;
// Every signal whose default action ends the process, and the three that stop it
// from a terminal or from outside; a caller's SIG_IGN for any of them is kept.
constexpr std::array<int, 22> CAUGHT_SIGNALS{SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGALRM, SIGPIPE, SIGUSR1, SIGUSR2,
                                             SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,  SIGTRAP, SIGSEGV, SIGBUS,
                                             SIGFPE,  SIGILL,  SIGABRT,   SIGTSTP, SIGTTIN, SIGTTOU};

int tty_fd = NOT_OPENED;
termios saved_mode{};
termios key_mode{};
// Whether saved_mode holds the mode found in the foreground, the one to put back.
volatile std::sig_atomic_t mode_found = 0;
// Whether key mode is on the terminal, so that the found mode must go back.
volatile std::sig_atomic_t key_mode_set = 0;
// Whether the wait is going on, the only time a continue sets key mode.
volatile std::sig_atomic_t waiting = 0;
// Whether the last line on the screen still lacks its end.
volatile std::sig_atomic_t screen_line_open = 0;
std::array<struct sigaction, CAUGHT_SIGNALS.size()> previous_actions{};
struct sigaction previous_continue_action {};

// The controlling terminal, opened on first use; -1 when the process has none.
int terminal_fd()
{
    if (tty_fd == NOT_OPENED) {
        tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    return tty_fd;
}

// The caught signals and SIGCONT, which a change of the mode must not be split by.
sigset_t handled_signals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal_number : CAUGHT_SIGNALS) {
        sigaddset(&signals, signal_number);
    }
    sigaddset(&signals, SIGCONT);
    return signals;
}

// Whether this process's group is the terminal's foreground group; signal-safe.
bool in_foreground()
{
    return ::tcgetpgrp(tty_fd) == ::getpgrp();
}

// Writes text whole to the terminal, going on after interruptions; signal-safe.
void write_to_terminal(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(tty_fd, text, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Puts back the found mode if key mode is on and the process is in the foreground;
// harmless when it is back already, and signal-safe.
void restore_terminal()
{
    const sigset_t held = handled_signals();
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &held, &previous);
    if (key_mode_set != 0 && in_foreground()) {
        ::tcsetattr(tty_fd, TCSANOW, &saved_mode);
    }
    // Out of the foreground the shell owns the mode, and key mode is no longer there to undo.
    key_mode_set = 0;
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// The mode for one key, made from the line mode found; signal-safe.
termios key_mode_of(const termios& line_mode)
{
    termios keys = line_mode;
    keys.c_lflag &= ~tcflag_t{ICANON}; // each key arrives at once, without Enter
    keys.c_lflag &= ~tcflag_t{ECHO};   // the key is not shown
    keys.c_lflag &= ~tcflag_t{ISIG};   // Ctrl-C, Ctrl-Z and Ctrl-\ are keys, not signals
    keys.c_lflag &= ~tcflag_t{IEXTEN}; // Ctrl-V and Ctrl-O are keys, not line editing
    keys.c_iflag &= ~tcflag_t{IXON};   // Ctrl-S and Ctrl-Q are keys, not flow control
    keys.c_cc[VMIN] = 1;               // a read returns as soon as one byte is there
    keys.c_cc[VTIME] = 0;              // and has no timer
    return keys;
}

// Sets key mode if it is not on and the process is in the foreground, taking the
// mode to put back the first time; false when the terminal refuses it. Signal-safe.
bool set_key_mode()
{
    const sigset_t held = handled_signals();
    sigset_t previous;
    // Held, so that no handler runs between the write and the flag that records it.
    ::sigprocmask(SIG_BLOCK, &held, &previous);
    bool accepted = true;
    if (key_mode_set == 0 && in_foreground()) {
        if (mode_found == 0) {
            accepted = ::tcgetattr(tty_fd, &saved_mode) == 0;
            key_mode = key_mode_of(saved_mode);
            mode_found = accepted ? 1 : 0;
        }
        // TCSANOW rather than TCSAFLUSH: a key typed ahead must count as the press.
        accepted = accepted && ::tcsetattr(tty_fd, TCSANOW, &key_mode) == 0;
        key_mode_set = accepted ? 1 : 0;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return accepted;
}

// Ends the open line on the screen once; signal-safe.
void end_open_line()
{
    if (screen_line_open != 0) {
        screen_line_open = 0;
        write_to_terminal("\n");
    }
}

bool is_stop_signal(int signal_number)
{
    return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

// Restores the mode, ends the open line when the signal ends the process, and
// re-raises the signal, whose handling SA_RESETHAND has made the default again. It
// stays blocked until the handler returns, so it takes effect then: the process
// ends, or stops and later carries on from here.
extern "C" void leave_terminal(int signal_number)
{
    const int saved_errno = errno;
    restore_terminal();
    if (!is_stop_signal(signal_number)) {
        end_open_line();
    }
    // Raising a signal that was just delivered cannot fail.
    (void)std::raise(signal_number);
    errno = saved_errno;
}

// Routes the caught signals through leave_terminal, except those the caller chose to
// ignore; again after each stop, as SA_RESETHAND undoes it. Signal-safe.
void catch_signals()
{
    struct sigaction action {};
    action.sa_handler = leave_terminal;
    action.sa_flags = SA_RESETHAND;
    // Blocked in the handler, so that handlers do not nest.
    action.sa_mask = handled_signals();
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        if (previous_actions[i].sa_handler != SIG_IGN) {
            ::sigaction(CAUGHT_SIGNALS[i], &action, nullptr);
        }
    }
}

// Catches the signals again and sets key mode; false when the terminal refuses it.
bool enter_key_mode()
{
    catch_signals();
    return set_key_mode();
}

// After a stop, whether by a caught signal or by SIGSTOP, sets key mode again if
// the process was continued in the foreground.
extern "C" void key_mode_on_continue(int /*signal_number*/)
{
    const int saved_errno = errno;
    if (waiting != 0) {
        // Written whatever the flag says: after SIGSTOP the shell may have put its
        // own mode on, and nothing here knew of the stop.
        key_mode_set = 0;
        (void)enter_key_mode();
    }
    errno = saved_errno;
}

// Remembers how the signals were handled before the wait.
void save_signal_actions()
{
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        ::sigaction(CAUGHT_SIGNALS[i], nullptr, &previous_actions[i]);
    }
    ::sigaction(SIGCONT, nullptr, &previous_continue_action);
}

// Sets key mode again on every continue. Even an ignored SIGCONT continues the
// process, so it is caught whatever the caller did with it.
void catch_continue()
{
    struct sigaction action {};
    action.sa_handler = key_mode_on_continue;
    action.sa_mask = handled_signals();
    ::sigaction(SIGCONT, &action, nullptr);
}

// Gives the signals back the handling they had before the wait.
void release_signals()
{
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        ::sigaction(CAUGHT_SIGNALS[i], &previous_actions[i], nullptr);
    }
    ::sigaction(SIGCONT, &previous_continue_action, nullptr);
}

// Waits up to KEY_SEQUENCE_GAP_US for a byte on fd: select's answer, above 0 when one
// is there. select rather than poll: POSIX promises select for terminals, where
// macOS's poll has answered POLLNVAL for terminal devices at once; that was reasoned
// about, as only Linux is at hand here.
int wait_for_trailing_byte(int fd)
{
    // select watches only descriptors below FD_SETSIZE; the key's first byte has ended the wait anyway.
    if (fd >= FD_SETSIZE) {
        return 0;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval gap{0, KEY_SEQUENCE_GAP_US};
    return ::select(fd + 1, &readable, nullptr, nullptr, &gap);
}

// Reads one byte in key mode, set again first on every pass: a stop may have put the
// found mode back at any moment. Out of the foreground the read stops the process by
// SIGTTIN until it is continued; when trailing, it waits at most KEY_SEQUENCE_GAP_US
// for the byte. -1 when none came.
int read_byte(int fd, bool trailing)
{
    for (;;) {
        if (!enter_key_mode()) {
            return -1;
        }
        if (trailing) {
            const int ready = wait_for_trailing_byte(fd);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                return -1;
            }
        }
        unsigned char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // End of input or an error, such as EIO for a background process that cannot be stopped.
        return -1;
    }
}

// Reads the continuation bytes of a UTF-8 character that began with lead.
void skip_utf8_tail(int fd, int lead)
{
    int remaining = 0;
    if (lead >= 0xF0) {
        remaining = 3;
    } else if (lead >= 0xE0) {
        remaining = 2;
    } else if (lead >= 0xC0) {
        remaining = 1;
    }
    while (remaining > 0 && read_byte(fd, true) >= 0) {
        --remaining;
    }
}

// Reads what follows an ESC within one key: a CSI or SS3 sequence, or the key pressed with Alt.
void skip_escape_tail(int fd)
{
    int next = read_byte(fd, true);
    if (next == ESC) {
        // Alt with a key that itself starts with ESC, such as an arrow.
        next = read_byte(fd, true);
    }
    if (next == '[') {
        int c = read_byte(fd, true);
        if (c == '[') {
            // The Linux console's F1 to F5: ESC [ [ letter.
            c = read_byte(fd, true);
        }
        // Parameter and intermediate bytes run until the final byte.
        while (c >= 0x20 && c <= 0x3F) {
            c = read_byte(fd, true);
        }
    } else if (next == 'O') {
        read_byte(fd, true);
    } else if (next >= 0xC0) {
        skip_utf8_tail(fd, next);
    }
}

// Reads one key press, all of its bytes, so that none is left over for the shell.
void read_key(int fd)
{
    const int first = read_byte(fd, false);
    if (first == ESC) {
        skip_escape_tail(fd);
    } else if (first >= 0xC0) {
        skip_utf8_tail(fd, first);
    }
}

} // namespace

bool replace_closed_standard_streams()
{
    bool output_closed = false;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open takes the lowest free descriptor, which is this one, as those below are open by now.
            ::open("/dev/null", O_RDWR);
            output_closed = output_closed || fd == STDOUT_FILENO;
        }
    }
    return output_closed;
}

bool output_is_on_screen()
{
    return ::isatty(STDOUT_FILENO) != 0;
}

void clear_screen()
{
    if (terminal_fd() >= 0) {
        // Erase every cell (in the current background colour), then home the cursor,
        // which the erase leaves where it was.
        write_to_terminal("\x1b[2J\x1b[H");
    }
}

void wait_for_key(bool line_open)
{
    const int fd = terminal_fd();
    termios mode_now{};
    if (fd < 0 || ::tcgetattr(fd, &mode_now) != 0) {
        return;
    }
    // Out of the foreground mode_now is the shell's own for its line editing, so the
    // mode to put back is taken once the process has the terminal.
    mode_found = 0;
    screen_line_open = line_open ? 1 : 0;
    save_signal_actions();
    waiting = 1;
    catch_continue();
    read_key(fd);

    const sigset_t held = handled_signals();
    sigset_t previous;
    // Held until the handlers are gone, so that a signal now finds the wait over and takes its usual course.
    ::sigprocmask(SIG_BLOCK, &held, &previous);
    waiting = 0;
    restore_terminal();
    end_open_line();
    release_signals();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool typed_lines_are_echoed()
{
    termios input_mode{};
    return ::isatty(STDOUT_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &input_mode) == 0 &&
           (input_mode.c_lflag & ECHO) != 0;
}
