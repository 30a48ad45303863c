// The console services on a POSIX terminal: control sequences for the clear, and
// termios and signal handling for the key.
#include "terminal.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int NOT_OPENED = -2;
constexpr int ESC = 0x1b;
// How long the later bytes of one key may trail its first byte.
constexpr int KEY_SEQUENCE_GAP_MS = 100;
// Fatal signals end the process and stop signals suspend it; either way the
// terminal gets its mode back first, and after a stop the wait goes on.
constexpr std::array<int, 7> CAUGHT_SIGNALS{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU};

int tty_fd = NOT_OPENED;
termios saved_mode{};
termios key_mode{};
volatile std::sig_atomic_t mode_changed = 0;
std::array<struct sigaction, CAUGHT_SIGNALS.size()> previous_actions{};

// The controlling terminal, opened on first use; -1 when the process has none.
int terminal_fd()
{
    if (tty_fd == NOT_OPENED) {
        tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    return tty_fd;
}

// Puts back the mode found before the wait; harmless when it is back already, and signal-safe.
void restore_terminal()
{
    if (mode_changed != 0) {
        ::tcsetattr(tty_fd, TCSANOW, &saved_mode);
        mode_changed = 0;
    }
}

// Restores the mode and re-raises the signal, whose handling SA_RESETHAND has made
// the default again. The signal stays blocked until the handler returns, so it
// takes effect then: the process ends, or stops and later carries on from here.
extern "C" void restore_and_reraise(int signal_number)
{
    restore_terminal();
    // Raising a signal that was just delivered cannot fail.
    (void)std::raise(signal_number);
}

// Remembers how the caught signals were handled before the wait.
void save_signal_actions()
{
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        ::sigaction(CAUGHT_SIGNALS[i], nullptr, &previous_actions[i]);
    }
}

// Routes the caught signals through restore_and_reraise, except those the caller chose to ignore.
void catch_signals()
{
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    action.sa_flags = SA_RESETHAND;
    // Blocked in the handler: a restore from the background then raises no SIGTTOU, and handlers do not nest.
    sigemptyset(&action.sa_mask);
    for (const int signal_number : CAUGHT_SIGNALS) {
        sigaddset(&action.sa_mask, signal_number);
    }
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        if (previous_actions[i].sa_handler != SIG_IGN) {
            ::sigaction(CAUGHT_SIGNALS[i], &action, nullptr);
        }
    }
}

// Gives the caught signals back the handling they had before the wait.
void release_signals()
{
    for (std::size_t i = 0; i < CAUGHT_SIGNALS.size(); ++i) {
        ::sigaction(CAUGHT_SIGNALS[i], &previous_actions[i], nullptr);
    }
}

// Puts the terminal into key mode, with the signals caught; false when the terminal refuses.
bool enter_key_mode()
{
    for (;;) {
        catch_signals();
        // Set first: a signal that comes before tcsetattr has taken effect restores
        // the saved mode, which is harmless, where one after it must not find the flag clear.
        mode_changed = 1;
        // TCSANOW rather than TCSAFLUSH: a key typed ahead must count as the press.
        if (::tcsetattr(tty_fd, TCSANOW, &key_mode) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
}

// After a stop and a continue, whose handler put the saved mode back, sets the key
// mode again; false when the terminal refuses it.
bool resume_key_mode()
{
    return mode_changed != 0 || enter_key_mode();
}

// Reads one byte, waiting at most timeout_ms (-1: for ever); -1 when none came.
int read_byte(int fd, int timeout_ms)
{
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        const int events = ::poll(&ready, 1, timeout_ms);
        if (events < 0 && errno == EINTR) {
            if (!resume_key_mode()) {
                return -1;
            }
            continue;
        }
        if (events <= 0) {
            return -1;
        }
        unsigned char byte = 0;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got == 1) {
            return byte;
        }
        if (got < 0 && errno == EINTR) {
            if (!resume_key_mode()) {
                return -1;
            }
            continue;
        }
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
    while (remaining > 0 && read_byte(fd, KEY_SEQUENCE_GAP_MS) >= 0) {
        --remaining;
    }
}

// Reads what follows an ESC within one key: a CSI or SS3 sequence, or the key pressed with Alt.
void skip_escape_tail(int fd)
{
    int next = read_byte(fd, KEY_SEQUENCE_GAP_MS);
    if (next == ESC) {
        // Alt with a key that itself starts with ESC, such as an arrow.
        next = read_byte(fd, KEY_SEQUENCE_GAP_MS);
    }
    if (next == '[') {
        int c = read_byte(fd, KEY_SEQUENCE_GAP_MS);
        if (c == '[') {
            // The Linux console's F1 to F5: ESC [ [ letter.
            c = read_byte(fd, KEY_SEQUENCE_GAP_MS);
        }
        // Parameter and intermediate bytes run until the final byte.
        while (c >= 0x20 && c <= 0x3F) {
            c = read_byte(fd, KEY_SEQUENCE_GAP_MS);
        }
    } else if (next == 'O') {
        read_byte(fd, KEY_SEQUENCE_GAP_MS);
    } else if (next >= 0xC0) {
        skip_utf8_tail(fd, next);
    }
}

// Reads one key press, all of its bytes, so that none is left over for the shell.
void read_key(int fd)
{
    const int first = read_byte(fd, -1);
    if (first == ESC) {
        skip_escape_tail(fd);
    } else if (first >= 0xC0) {
        skip_utf8_tail(fd, first);
    }
}

void write_all(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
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

} // namespace

bool output_is_on_screen()
{
    return ::isatty(STDOUT_FILENO) != 0;
}

void clear_screen()
{
    const int fd = terminal_fd();
    if (fd >= 0) {
        // Erase every cell (in the current background colour), then home the cursor,
        // which the erase leaves where it was.
        write_all(fd, "\x1b[2J\x1b[H");
    }
}

void wait_for_key(bool line_open)
{
    const int fd = terminal_fd();
    if (fd < 0 || ::tcgetattr(fd, &saved_mode) != 0) {
        return;
    }
    key_mode = saved_mode;
    key_mode.c_lflag &= ~tcflag_t{ICANON}; // each key arrives at once, without Enter
    key_mode.c_lflag &= ~tcflag_t{ECHO};   // the key is not shown
    key_mode.c_lflag &= ~tcflag_t{ISIG};   // Ctrl-C, Ctrl-Z and Ctrl-\ are keys, not signals
    key_mode.c_lflag &= ~tcflag_t{IEXTEN}; // Ctrl-V and Ctrl-O are keys, not line editing
    key_mode.c_iflag &= ~tcflag_t{IXON};   // Ctrl-S and Ctrl-Q are keys, not flow control
    key_mode.c_cc[VMIN] = 1;               // a read returns as soon as one byte is there
    key_mode.c_cc[VTIME] = 0;              // and has no timer

    save_signal_actions();
    if (enter_key_mode()) {
        read_key(fd);
    }
    restore_terminal();
    release_signals();
    if (line_open) {
        write_all(fd, "\n");
    }
}

bool typed_lines_are_echoed()
{
    termios input_mode{};
    return ::isatty(STDOUT_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &input_mode) == 0 &&
           (input_mode.c_lflag & ECHO) != 0;
}
