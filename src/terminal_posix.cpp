// The console services on a POSIX terminal: control sequences for the clear, and
// termios and signal handling for the key.
//
// The terminal's mode belongs to whoever is in its foreground. Key mode is written
// with SIGTTOU let through, so that the kernel's own check stops the process at a
// write from the background (or refuses it, where the process cannot be stopped)
// and the shell's mode stays; the found mode is put back only in the foreground.
// The wait catches the signals and sets key mode once, and again only after a
// continue or after a handler has run. Every signal whose default action ends or
// stops the process puts the found mode back first, and one that ends it also ends
// the open line.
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
// The signals whose default action ends the process, but for the real-time ones,
// which are numbered at run time, and the three that stop it from a terminal or
// from outside. SIGPOLL is Linux's SIGIO; the BSDs' SIGIO is a signal of its own,
// ignored by default.
constexpr std::array WAIT_SIGNALS{
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGTERM, SIGVTALRM, SIGPROF, SIGSYS,  SIGXCPU, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

int tty_fd = NOT_OPENED;
termios saved_mode{};
termios key_mode{};
// Whether saved_mode holds the mode found in the foreground, the one to put back.
volatile std::sig_atomic_t mode_found = 0;
// Whether key mode is on the terminal, so that the found mode must go back.
volatile std::sig_atomic_t key_mode_set = 0;
// Whether the last line on the screen still lacks its end.
volatile std::sig_atomic_t screen_line_open = 0;
// Whether a caught signal's handler has run, which SA_RESETHAND leaves at its default.
volatile std::sig_atomic_t handler_ran = 0;
// The signals that end or stop the process, and SIGCONT: held wherever no handler may run.
sigset_t held_signals;
// Those of them routed through leave_terminal during the wait.
sigset_t caught_signals;
// How each signal was handled before the wait, by its number.
std::array<struct sigaction, NSIG> previous_actions{};

struct sigaction& previous_of(int signal_number)
{
    return previous_actions[static_cast<std::size_t>(signal_number)];
}

// The controlling terminal, opened on first use; -1 when the process has none.
int terminal_fd()
{
    if (tty_fd == NOT_OPENED) {
        tty_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    return tty_fd;
}

// Fills held_signals: the signals in WAIT_SIGNALS, the real-time range, and SIGCONT.
void choose_held_signals()
{
    sigemptyset(&held_signals);
    for (const int signal_number : WAIT_SIGNALS) {
        sigaddset(&held_signals, signal_number);
    }
#ifdef SIGRTMIN
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        sigaddset(&held_signals, signal_number);
    }
#endif
    sigaddset(&held_signals, SIGCONT);
}

// Calls act with the number of each signal in signals; signal-safe when act is.
template <typename Act>
void for_each_signal(const sigset_t& signals, Act act)
{
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (sigismember(&signals, signal_number) == 1) {
            act(signal_number);
        }
    }
}

// Writes text whole to fd, going on after interruptions; signal-safe.
void write_text(int fd, const char* text)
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

// Puts back the found mode if key mode is on and the process is in the foreground;
// harmless when it is back already. Called with held_signals held, SIGTTOU among
// them, so the kernel would let a write from the background through: the check of
// the foreground is the program's own here. Signal-safe.
void restore_terminal()
{
    if (key_mode_set != 0 && ::tcgetpgrp(tty_fd) == ::getpgrp()) {
        ::tcsetattr(tty_fd, TCSANOW, &saved_mode);
    }
    // Out of the foreground the shell owns the mode, and key mode is no longer there to undo.
    key_mode_set = 0;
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

// Sets key mode if it is not on, taking the mode to put back first until a write
// has shown the process to be in the foreground; false when the terminal refuses
// it. Signal-safe.
bool set_key_mode()
{
    // The held signals held but SIGTTOU, even where it was held before: no other
    // handler runs between the write and the flag that records it, and a write from
    // the background raises SIGTTOU, which stops the process until it is continued,
    // when the write is made again.
    sigset_t previous;
    ::sigprocmask(SIG_BLOCK, &held_signals, &previous);
    sigset_t stop_for_output;
    sigemptyset(&stop_for_output);
    sigaddset(&stop_for_output, SIGTTOU);
    ::sigprocmask(SIG_UNBLOCK, &stop_for_output, nullptr);
    bool accepted = true;
    while (key_mode_set == 0) {
        if (mode_found == 0) {
            if (::tcgetattr(tty_fd, &saved_mode) != 0) {
                accepted = false;
                break;
            }
            key_mode = key_mode_of(saved_mode);
        }
        // Set first, so that a stop right after the write puts the found mode back.
        key_mode_set = 1;
        // TCSANOW rather than TCSAFLUSH: a key typed ahead must count as the press.
        if (::tcsetattr(tty_fd, TCSANOW, &key_mode) == 0) {
            mode_found = 1;
            break;
        }
        key_mode_set = 0;
        // EINTR: stopped for the terminal and continued; EIO: a background process that cannot be stopped.
        if (errno != EINTR) {
            accepted = false;
            break;
        }
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    return accepted;
}

// Ends the open line on the screen once; signal-safe.
void end_open_line()
{
    if (screen_line_open != 0) {
        screen_line_open = 0;
        write_text(tty_fd, "\n");
    }
}

bool is_stop_signal(int signal_number)
{
    return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

// Restores the mode, ends the open line when the signal ends the process, and
// re-raises the signal, whose handling SA_RESETHAND has made the default again. It
// stays blocked until the handler returns, so it takes effect then: the process
// ends, or stops and later carries on from here, or carries on at once where the
// system discards the stop.
extern "C" void leave_terminal(int signal_number)
{
    const int saved_errno = errno;
    restore_terminal();
    if (!is_stop_signal(signal_number)) {
        end_open_line();
    }
    handler_ran = 1;
    // Raising a signal that was just delivered cannot fail.
    (void)std::raise(signal_number);
    errno = saved_errno;
}

// How a handler is installed: with the held signals blocked in it, so that handlers do not nest.
struct sigaction handling(void (*handler)(int), int flags)
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    action.sa_mask = held_signals;
    return action;
}

// Routes the caught signals through leave_terminal again. Signal-safe.
void catch_signals()
{
    handler_ran = 0;
    const struct sigaction leaving = handling(leave_terminal, SA_RESETHAND);
    for_each_signal(caught_signals, [&leaving](int signal_number) { ::sigaction(signal_number, &leaving, nullptr); });
}

// Catches the signals again if a handler has run since, then sets key mode; false
// when the terminal refuses it. Signal-safe.
bool enter_key_mode()
{
    if (handler_ran != 0) {
        catch_signals();
    }
    return set_key_mode();
}

// After a stop, whether by a caught signal or by SIGSTOP, sets key mode again: the
// shell may have put its own mode on meanwhile, and nothing here knew of a SIGSTOP.
extern "C" void key_mode_on_continue(int /*signal_number*/)
{
    const int saved_errno = errno;
    key_mode_set = 0;
    (void)enter_key_mode();
    errno = saved_errno;
}

// Routes the held signals through leave_terminal, and SIGCONT through
// key_mode_on_continue, remembering how each was handled. A caller's SIG_IGN is
// put back at once, but for SIGTTOU, whose stop the check of a key mode write
// needs, and SIGCONT, as even an ignored one continues the process. Called with
// the held signals held, so that one the caller ignores is discarded, not caught.
void catch_signals_for_the_wait()
{
    const struct sigaction leaving = handling(leave_terminal, SA_RESETHAND);
    sigemptyset(&caught_signals);
    for_each_signal(held_signals, [&leaving](int signal_number) {
        if (signal_number == SIGCONT) {
            return;
        }
        struct sigaction& previous = previous_of(signal_number);
        ::sigaction(signal_number, &leaving, &previous);
        if (previous.sa_handler == SIG_IGN && signal_number != SIGTTOU) {
            ::sigaction(signal_number, &previous, nullptr);
        } else {
            sigaddset(&caught_signals, signal_number);
        }
    });
    const struct sigaction continuing = handling(key_mode_on_continue, 0);
    ::sigaction(SIGCONT, &continuing, &previous_of(SIGCONT));
}

// Gives the signals back the handling they had before the wait.
void release_signals()
{
    for_each_signal(caught_signals,
                    [](int signal_number) { ::sigaction(signal_number, &previous_of(signal_number), nullptr); });
    ::sigaction(SIGCONT, &previous_of(SIGCONT), nullptr);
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

// Reads one byte, waiting at most KEY_SEQUENCE_GAP_US for it when trailing; -1 when
// none came. Out of the foreground the read stops the process by SIGTTIN until it
// is continued.
int read_byte(int fd, bool trailing)
{
    for (;;) {
        const int ready = trailing ? wait_for_trailing_byte(fd) : 1;
        unsigned char byte = 0;
        const ssize_t got = ready > 0 ? ::read(fd, &byte, 1) : ready;
        if (got == 1) {
            return byte;
        }
        // A handler has run, which may have put the found mode back.
        if (got < 0 && errno == EINTR && enter_key_mode()) {
            continue;
        }
        // No byte in time, end of input, or an error, such as EIO for a background process that cannot be stopped.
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
        write_text(tty_fd, "\x1b[2J\x1b[H");
    }
}

void wait_for_key(bool line_open)
{
    const int fd = terminal_fd();
    if (fd < 0) {
        // Standard output is a terminal, but not this process's own: no key comes from it.
        if (line_open) {
            write_text(STDOUT_FILENO, "\n");
        }
        return;
    }
    // Out of the foreground the mode is the shell's own for its line editing, so the
    // mode to put back is taken once the process has the terminal.
    mode_found = 0;
    key_mode_set = 0;
    screen_line_open = line_open ? 1 : 0;
    choose_held_signals();
    sigset_t previous;
    // Held while the handlers change, so that a signal finds them all set or all given back.
    ::sigprocmask(SIG_BLOCK, &held_signals, &previous);
    catch_signals_for_the_wait();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (set_key_mode()) {
        read_key(fd);
    }

    ::sigprocmask(SIG_BLOCK, &held_signals, &previous);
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
