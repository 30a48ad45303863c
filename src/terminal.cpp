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
constexpr std::array<int, 4> FATAL_SIGNALS{SIGHUP, SIGINT, SIGQUIT, SIGTERM};

int tty_fd = NOT_OPENED;
termios saved_mode{};
volatile std::sig_atomic_t mode_changed = 0;
std::array<struct sigaction, FATAL_SIGNALS.size()> previous_actions{};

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

// C linkage, as a signal handler should have. It only restores the mode and re-raises.
extern "C" void restore_and_reraise(int signal_number)
{
    restore_terminal();
    // Neither call can fail for a signal that was just delivered.
    (void)std::signal(signal_number, SIG_DFL);
    (void)std::raise(signal_number);
}

// Routes the fatal signals through restore_and_reraise, except those the caller chose to ignore.
void catch_fatal_signals()
{
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        ::sigaction(FATAL_SIGNALS[i], nullptr, &previous_actions[i]);
        if (previous_actions[i].sa_handler != SIG_IGN) {
            ::sigaction(FATAL_SIGNALS[i], &action, nullptr);
        }
    }
}

// Gives the fatal signals back the handling they had before catch_fatal_signals.
void release_fatal_signals()
{
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        ::sigaction(FATAL_SIGNALS[i], &previous_actions[i], nullptr);
    }
}

// Reads one byte, waiting at most timeout_ms (-1: for ever); -1 when none came.
int read_byte(int fd, int timeout_ms)
{
    pollfd ready{fd, POLLIN, 0};
    for (;;) {
        const int events = ::poll(&ready, 1, timeout_ms);
        if (events < 0 && errno == EINTR) {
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

void clear_screen()
{
    const int fd = terminal_fd();
    if (fd >= 0) {
        // Home first, then erase: the erase fills with the current background colour.
        write_all(fd, "\x1b[H\x1b[2J");
    }
}

void wait_for_key()
{
    const int fd = terminal_fd();
    if (fd < 0 || ::tcgetattr(fd, &saved_mode) != 0) {
        return;
    }
    termios key_mode = saved_mode;
    key_mode.c_lflag &= ~tcflag_t{ICANON}; // each key arrives at once, without Enter
    key_mode.c_lflag &= ~tcflag_t{ECHO};   // the key is not shown
    key_mode.c_lflag &= ~tcflag_t{ISIG};   // Ctrl-C, Ctrl-Z and Ctrl-\ are keys, not signals
    key_mode.c_lflag &= ~tcflag_t{IEXTEN}; // Ctrl-V and Ctrl-O are keys, not line editing
    key_mode.c_iflag &= ~tcflag_t{IXON};   // Ctrl-S and Ctrl-Q are keys, not flow control
    key_mode.c_cc[VMIN] = 1;               // a read returns as soon as one byte is there
    key_mode.c_cc[VTIME] = 0;              // and has no timer

    catch_fatal_signals();
    mode_changed = 1;
    // TCSANOW rather than TCSAFLUSH: a key typed ahead must count as the press.
    if (::tcsetattr(fd, TCSANOW, &key_mode) == 0) {
        read_key(fd);
    }
    restore_terminal();
    release_fatal_signals();
}

bool typed_lines_are_echoed()
{
    termios input_mode{};
    return ::isatty(STDOUT_FILENO) != 0 && ::tcgetattr(STDIN_FILENO, &input_mode) == 0 &&
           (input_mode.c_lflag & ECHO) != 0;
}
