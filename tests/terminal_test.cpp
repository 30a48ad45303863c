// Whole runs on a real pseudo-terminal, typed into as a user would.
#include "example_graph.hpp"
#include "terminal_session.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Skipped where no pseudo-terminal can be had.
using Terminal = TerminalTest;

const std::string CLEAR = "\x1b[2J\x1b[H";
const std::string PROMPT = "nodul de inceput ";
constexpr const char* STRACE = "/usr/bin/strace";
const std::string EXAMPLE_SCREEN =
    CLEAR + "ok\r\nnodul de inceput 1\r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ";

// Types keys once the start-node prompt is on screen.
void answer_prompt(TerminalSession& session, const std::string& keys)
{
    ASSERT_TRUE(session.wait_for_text(PROMPT)) << "no prompt: " << session.screen();
    session.type(keys);
}

// Presses one more key, then expects a normal end with status, the terminal in
// found_mode and no input left over.
void press_key_and_expect_clean_end(TerminalSession& session, const std::string& key, int status,
                                    const termios& found_mode)
{
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    session.type(key);
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the key did not end the wait";
    ASSERT_TRUE(WIFEXITED(*wait_status));
    EXPECT_EQ(WEXITSTATUS(*wait_status), status);
    EXPECT_TRUE(same_mode(session.mode(), found_mode)) << "terminal mode not restored";
    EXPECT_EQ(session.unread_input(), "") << "bytes of the key were left for the shell";
}

void press_key_and_expect_clean_end(TerminalSession& session, const std::string& key, int status)
{
    press_key_and_expect_clean_end(session, key, status, session.initial_mode());
}

// Answers the prompt for the example, then waits for its results and for key mode.
void reach_the_wait(TerminalSession& session)
{
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_screen(EXAMPLE_SCREEN)) << session.screen();
    ASSERT_TRUE(session.wait_for_key_mode());
}

// For a stopped shell job: fg, then one key, which ends the wait cleanly with nothing echoed.
void continue_and_press_key(TerminalSession& session)
{
    session.continue_in_foreground();
    press_key_and_expect_clean_end(session, "x", 0);
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN + "\r\n") << "something was echoed";
}

// The program under test run by sh -c with script, in which "$@" is the command
// that starts the program (through an emulator, where the tests need one).
std::vector<std::string> through_shell(const std::string& script)
{
    return {"/bin/sh", "-c", script, "sh", ARBMINIM_LAUNCH};
}

TEST_F(Terminal, WholeDialogueAppearsAndWaitsForAKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_TRUE(session.wait_for_text(PROMPT)) << "prompt not visible before input: " << session.screen();
    EXPECT_EQ(session.screen(), CLEAR + "ok\r\n" + PROMPT);
    session.type("1\r");
    ASSERT_TRUE(session.wait_for_screen(EXAMPLE_SCREEN)) << session.screen();
    press_key_and_expect_clean_end(session, "x", 0);
    // Not the key, but a line end, so that the shell's prompt starts a line of its own.
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN + "\r\n");
}

// A start node read from a file, with the key still to come from the terminal.
struct AnswerFromAFileCase {
    const char* name;
    std::optional<std::string> graph;
    std::string screen;
    int exit_status;
};

void PrintTo(const AnswerFromAFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnswerFromAFileTest : public TerminalTest, public testing::WithParamInterface<AnswerFromAFileCase> {};

TEST_P(AnswerFromAFileTest, KeyComesFromTheTerminal)
{
    const AnswerFromAFileCase& c = GetParam();
    const WorkFolder folder(c.graph);
    TerminalSession session(folder, folder.add_file("start", "1\n"));
    ASSERT_TRUE(session.wait_for_screen(CLEAR + c.screen)) << session.screen();
    press_key_and_expect_clean_end(session, "k", c.exit_status);
}

// Nothing typed ended the prompt's line on the screen, so the result starts a line of its own.
const AnswerFromAFileCase ANSWER_FROM_A_FILE_CASES[] = {
    AnswerFromAFileCase{"example", EXAMPLE,
                        "ok\r\nnodul de inceput \r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ", 0},
    AnswerFromAFileCase{"missing_file", std::nullopt,
                        "error!!nodul de inceput \r\ncostul este 0\r\narborele de cost minimal ", 1},
};

INSTANTIATE_TEST_SUITE_P(Terminal, AnswerFromAFileTest, testing::ValuesIn(ANSWER_FROM_A_FILE_CASES),
                         [](const testing::TestParamInfo<AnswerFromAFileCase>& info) {
                             return std::string(info.param.name);
                         });

// With the dialogue going to a file, nothing is shown, so the screen is left alone
// and there is no key to wait for, though a terminal is there.
TEST_F(Terminal, OutputRedirectedToAFileSkipsTheClearAndTheWait)
{
    const WorkFolder folder(EXAMPLE);
    const std::string results = folder.path() + "/results";
    TerminalSession session(folder, folder.add_file("start", "1\n"), results);
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the program waited for a key with nothing on the screen";
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_EQ(session.screen(), "");
    std::ifstream file(results, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, "ok\nnodul de inceput costul este 4\narborele de cost minimal 0 3 1 2 ");
}

TEST_F(Terminal, KeyTypedAheadOfTheResultsEndsTheWait)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\rq");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << session.screen();
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode()));
}

struct KeyCase {
    const char* name;
    const char* bytes;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyTest : public TerminalTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, IsOneKeyPressAndLeavesNothingBehind)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_screen(EXAMPLE_SCREEN)) << session.screen();
    press_key_and_expect_clean_end(session, GetParam().bytes, 0);
}

const KeyCase KEY_CASES[] = {
    KeyCase{"enter", "\r"},
    KeyCase{"escape_alone", "\x1b"},
    KeyCase{"up_arrow", "\x1b[A"},
    KeyCase{"f1_application_mode", "\x1bOP"},
    KeyCase{"f5", "\x1b[15~"},
    KeyCase{"shift_f5", "\x1b[15;2~"},
    KeyCase{"linux_console_f1", "\x1b[[A"},
    KeyCase{"alt_x", "\x1bx"},
    KeyCase{"alt_up", "\x1b\x1b[A"},
    KeyCase{"letter_with_breve", "\xc4\x83"},
    KeyCase{"euro_sign", "\xe2\x82\xac"},
    // A three-byte character whose first byte is the lowest of them, E0.
    KeyCase{"devanagari_a", "\xe0\xa4\x85"},
    KeyCase{"emoji", "\xf0\x9f\x98\x80"},
    KeyCase{"alt_letter_with_breve", "\x1b\xc4\x83"},
    KeyCase{"ctrl_c", "\x03"},
    KeyCase{"ctrl_z", "\x1a"},
    KeyCase{"ctrl_backslash", "\x1c"},
    KeyCase{"ctrl_d", "\x04"},
    KeyCase{"ctrl_s", "\x13"},
    KeyCase{"ctrl_v", "\x16"},
};

INSTANTIATE_TEST_SUITE_P(Terminal, KeyTest, testing::ValuesIn(KEY_CASES),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A terminal may send the bytes of one key in two writes, as over a slow link.
TEST_F(Terminal, KeySplitByAPauseIsStillOneKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    session.type("\x1b");
    ASSERT_TRUE(session.wait_for_rest_of_key()) << "the program did not read the ESC and wait for more";
    press_key_and_expect_clean_end(session, "[A", 0);
}

// Keys typed after the key that ends the wait are the shell's next line.
TEST_F(Terminal, InputTypedAfterTheKeyIsLeftForTheShell)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    session.type("xls\r");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the key did not end the wait";
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "terminal mode not restored";
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN + "\r\n") << "the keys after the first were echoed";
    // The terminal turned the Enter into a line end as it arrived.
    EXPECT_EQ(session.unread_input(), "ls\n") << "what was typed after the key was taken or thrown away";
}

// In a pipeline the program is a member of the foreground group but not its leader:
// the wait is still its own, one key without echo and without Enter.
TEST_F(Terminal, InAPipelineTheWaitTakesOneKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_shell("printf '1\\n' | \"$@\""));
    const std::string results = CLEAR + "ok\r\nnodul de inceput \r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(session.wait_for_screen(results)) << session.screen();
    press_key_and_expect_clean_end(session, "x", 0);
    EXPECT_EQ(session.screen(), results + "\r\n") << "the key was echoed";
}

class SignalTest : public TerminalTest, public testing::WithParamInterface<int> {};

TEST_P(SignalTest, DuringTheWaitRestoresTheModeEndsTheLineAndEndsBySignal)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    if (kill(session.pid(), GetParam()) != 0) {
        // qemu-user maps its guest's signals onto the host's, which has too few real-time ones for the last of them.
        if (ARBMINIM_LAUNCH_EMULATED && errno == EINVAL) {
            GTEST_SKIP() << "qemu-user cannot send signal " << GetParam();
        }
        FAIL() << "kill: " << std::strerror(errno);
    }
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*wait_status));
    EXPECT_EQ(WTERMSIG(*wait_status), GetParam());
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "terminal mode not restored";
    // So that the shell's report of the signal starts a line of its own.
    const std::string line_ended = EXAMPLE_SCREEN + "\r\n";
    std::string screen = session.screen();
    // qemu-user reports a signal that dumps core on the terminal itself, once the
    // program has ended: that line is the emulator's, not the program's.
    if (ARBMINIM_LAUNCH_EMULATED && screen.starts_with(line_ended + "qemu: ")) {
        screen.resize(line_ended.size());
    }
    EXPECT_EQ(screen, line_ended) << "the open line was not ended";
}

// A signal's name for a test, such as TERM or RTMAX; sigabbrev_np names no real-time signal.
std::string signal_name(const testing::TestParamInfo<int>& info)
{
    if (info.param == SIGRTMIN) {
        return "RTMIN";
    }
    if (info.param == SIGRTMAX) {
        return "RTMAX";
    }
    return sigabbrev_np(info.param);
}

// The real-time signals are numbered at run time: their first and last.
INSTANTIATE_TEST_SUITE_P(Terminal, SignalTest,
                         testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGPIPE, SIGUSR1, SIGUSR2, SIGXCPU,
                                         SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                         SIGABRT, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX),
                         signal_name);

// As under nohup: a hangup the caller chose to ignore stays ignored, and the wait goes on.
TEST_F(Terminal, IgnoredHangupLeavesTheWaitGoingOn)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_shell("trap '' HUP; exec \"$@\""));
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    kill(session.pid(), SIGHUP);
    press_key_and_expect_clean_end(session, "x", 0);
}

class StopTest : public TerminalTest, public testing::WithParamInterface<int> {};

// The test plays the shell: a stop from outside, the terminal back in its own mode
// while stopped, then fg, after which one key still ends the wait.
TEST_P(StopTest, SuspendsWithTheModeRestoredAndWaitsAgainAfterContinuing)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::shell_job);
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    kill(session.pid(), GetParam());
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "the program did not stop";
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "stopped with the terminal in key mode";
    continue_and_press_key(session);
}

INSTANTIATE_TEST_SUITE_P(Terminal, StopTest, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// The shell's own mode while it edits a line: keys at once, without echo.
termios shell_editing_mode(const termios& line_mode)
{
    termios editing = line_mode;
    editing.c_lflag &= ~tcflag_t{ICANON | ECHO};
    return editing;
}

// For a shell job at the wait: a stop, the shell's editing mode, then bg. In the
// background the program must leave the shell's mode alone and stop at its next
// use of the terminal; after fg it takes its key as before.
void continue_in_background_then_foreground(TerminalSession& session)
{
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "the program did not stop";
    const termios shell_mode = shell_editing_mode(session.initial_mode());
    session.set_mode(shell_mode);
    session.continue_in_background();
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "in the background, the program did not stop for the terminal";
    EXPECT_TRUE(same_mode(session.mode(), shell_mode)) << "the program wrote the mode from the background";
    session.set_mode(session.initial_mode());
    continue_and_press_key(session);
}

TEST_F(Terminal, ContinuedInTheBackgroundLeavesTheShellsModeAloneUntilBroughtBack)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::shell_job);
    continue_in_background_then_foreground(session);
}

// A caller that ignores SIGTTOU lets a mode write from the background through; the
// wait catches it all the same, so that the kernel still stops the program there.
TEST_F(Terminal, ContinuedInTheBackgroundWithSigttouIgnoredLeavesTheShellsModeAlone)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::shell_job,
                            through_shell("trap '' TTOU; exec \"$@\""));
    continue_in_background_then_foreground(session);
}

// SIGSTOP cannot be caught: the shell puts its own mode back, and after fg the
// program sets key mode again when it is continued.
TEST_F(Terminal, UncatchableStopThenForegroundSetsKeyModeAgain)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::shell_job);
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    kill(session.pid(), SIGSTOP);
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "the program did not stop";
    session.set_mode(session.initial_mode());
    continue_and_press_key(session);
}

// Started with & while the shell edits its next line: the program stops for the
// terminal, and once brought to the foreground puts back the mode it found there,
// not the shell's editing mode of the moment it started.
TEST_F(Terminal, StartedInTheBackgroundRestoresTheModeFoundInTheForeground)
{
    const WorkFolder folder(EXAMPLE);
    const std::string start = folder.path() + "/start";
    ASSERT_EQ(mkfifo(start.c_str(), 0600), 0) << std::strerror(errno);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::background_job,
                            through_shell("exec \"$@\" < start"));
    const termios shell_mode = shell_editing_mode(session.initial_mode());
    session.set_mode(shell_mode);
    // The start node comes once the shell's mode is on, so the wait begins under it.
    std::ofstream(start) << "1\n";
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "in the background, the program did not stop for the terminal";
    EXPECT_TRUE(same_mode(session.mode(), shell_mode)) << "the program wrote the mode from the background";
    session.set_mode(session.initial_mode());
    session.continue_in_foreground();
    press_key_and_expect_clean_end(session, "x", 0);
}

// A session leader's group is orphaned: the system does not stop it, so the wait goes on.
TEST_F(Terminal, StopSignalThatCannotStopLeavesTheWaitGoingOn)
{
    // qemu-user carries out the default action of a stop signal by sending itself
    // SIGSTOP, which the kernel does not discard for an orphaned group as it does SIGTSTP.
    if (ARBMINIM_LAUNCH_EMULATED) {
        GTEST_SKIP() << "under qemu-user a stop signal always stops the program";
    }
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    kill(session.pid(), SIGTSTP);
    // The handler puts the mode back and the wait sets it again before the key comes.
    ASSERT_TRUE(session.wait_until_signal_handled(SIGTSTP)) << "the wait did not go on after the stop signal";
    EXPECT_FALSE(session.wait_for_exit(0ms).has_value());
    press_key_and_expect_clean_end(session, "x", 0);
}

// With standard output a terminal that is not the controlling one, as under setsid,
// no key can be had: nothing is cleared and nothing waited for, but the result's
// line is ended so that the shell's next output does not join it.
TEST_F(Terminal, WithoutAControllingTerminalEndsTheResultsLineAndDoesNotWait)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_shell("exec setsid -w \"$@\""));
    answer_prompt(session, "1\r");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the program waited: " << session.screen();
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN.substr(CLEAR.size()) + "\r\n");
}

// The rt_sigaction and rt_sigprocmask calls of a whole run under strace that ends
// with key, typed as one write.
void count_signal_calls(const std::string& key, std::size_t& calls)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            {STRACE, "-o", "calls", "-e", "trace=rt_sigaction,rt_sigprocmask", ARBMINIM_LAUNCH});
    if (!session.wait_for_text(PROMPT) && session.screen().find("strace: ") != std::string::npos) {
        GTEST_SKIP() << "strace cannot trace here: " << session.screen();
    }
    ASSERT_NO_FATAL_FAILURE(reach_the_wait(session));
    session.type(key);
    // The exit status is not checked: LeakSanitizer, where it is built in, cannot work under strace and ends with 1.
    ASSERT_TRUE(session.wait_for_exit(PATIENCE).has_value()) << "the key did not end the wait";
    EXPECT_EQ(session.unread_input(), "") << "bytes of the key were left for the shell";
    std::ifstream trace(folder.path() + "/calls");
    calls = 0;
    for (std::string line; std::getline(trace, line);) {
        calls += line.starts_with("rt_sig") ? 1 : 0;
    }
}

// The signals are caught once for the wait, not again for each byte of a key.
TEST_F(Terminal, LaterBytesOfAKeyMakeNoSignalCalls)
{
    if (ARBMINIM_LAUNCH_EMULATED) {
        GTEST_SKIP() << "strace would count the emulator's calls, not the program's";
    }
    if (access(STRACE, X_OK) != 0) {
        GTEST_SKIP() << STRACE << " is not installed";
    }
    std::size_t one_byte = 0;
    std::size_t five_bytes = 0;
    ASSERT_NO_FATAL_FAILURE(count_signal_calls("x", one_byte));
    if (IsSkipped()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(count_signal_calls("\x1b[15~", five_bytes));
    EXPECT_GT(one_byte, 0U) << "strace saw no calls";
    EXPECT_EQ(five_bytes, one_byte) << "F5's later bytes made signal calls";
}

struct ScreenCase {
    const char* name;
    std::optional<std::string> graph;
    std::vector<std::string> lines; // each typed after the next prompt appears
    std::string screen;
    int exit_status;
    // Run with the terminal's echo off, as after stty -echo.
    bool echo_off = false;
    // When given, the shell's redirection of the program's standard streams.
    const char* redirection = nullptr;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenTest : public TerminalTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTest, ShowsEachMessageOnALineOfItsOwn)
{
    const ScreenCase& c = GetParam();
    const WorkFolder folder(c.graph);
    std::string script = c.echo_off ? "stty -echo; exec \"$@\"" : "exec \"$@\"";
    if (c.redirection != nullptr) {
        script += std::string(" ") + c.redirection;
    }
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader, through_shell(script));
    termios found_mode = session.initial_mode();
    if (c.echo_off) {
        found_mode.c_lflag &= ~tcflag_t{ECHO};
    }
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_TRUE(session.wait_for_text(PROMPT, static_cast<int>(i + 1))) << session.screen();
        session.type(c.lines[i]);
    }
    ASSERT_TRUE(session.wait_for_screen(CLEAR + c.screen)) << session.screen();
    press_key_and_expect_clean_end(session, " ", c.exit_status, found_mode);
    const bool line_open = c.screen.back() != '\n';
    EXPECT_EQ(session.screen(), CLEAR + c.screen + (line_open ? "\r\n" : "")) << "an open line was not ended";
}

const std::string NO_START_NODE_SCREEN = "ok\r\nnodul de inceput \r\nnu s-a primit niciun nod de inceput valid\r\n";

const ScreenCase SCREEN_CASES[] = {
    ScreenCase{"missing_file",
               std::nullopt,
               {"1\r"},
               "error!!nodul de inceput 1\r\ncostul este 0\r\narborele de cost minimal ",
               1},
    ScreenCase{"start_node_asked_again",
               EXAMPLE,
               {"9\r", "2\r"},
               "ok\r\nnodul de inceput 9\r\nnod de inceput invalid; noduri valide: 1..4\r\n"
               "nodul de inceput 2\r\ncostul este 4\r\narborele de cost minimal 3 0 2 2 ",
               0},
    // Ctrl-D on an empty line ends standard input.
    ScreenCase{"input_ended", EXAMPLE, {"\x04"}, NO_START_NODE_SCREEN, 1},
    ScreenCase{"not_connected",
               "3 1 1 2 4",
               {"1\r"},
               "ok\r\nnodul de inceput 1\r\ngraful nu este conex; noduri neatinse: 3\r\n"
               "costul este 4\r\narborele de cost minimal 0 1 0 ",
               1},
    // The report ends its line, so the result follows it directly though the typed line did not.
    ScreenCase{"not_connected_not_echoed",
               "3 1 1 2 4",
               {"1\r"},
               "ok\r\nnodul de inceput \r\ngraful nu este conex; noduri neatinse: 3\r\n"
               "costul este 4\r\narborele de cost minimal 0 1 0 ",
               1,
               true},
    // The first Ctrl-D hands over the 3 without a line end, the second ends input.
    ScreenCase{"start_node_without_enter",
               EXAMPLE,
               {"3\x04\x04"},
               "ok\r\nnodul de inceput 3\r\ncostul este 4\r\narborele de cost minimal 3 3 0 2 ",
               0},
    // Without echo the Enter does not show, so the line is still open after the prompt.
    ScreenCase{"typed_line_not_echoed",
               EXAMPLE,
               {"1\r"},
               "ok\r\nnodul de inceput \r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ",
               0,
               true},
    // A read error on standard input ends the asking; it does not count as another invalid answer.
    ScreenCase{"start_node_unreadable", EXAMPLE, {}, NO_START_NODE_SCREEN, 1, false, "< /"},
    // A closed standard input reads as empty: the terminal opened for the key must not take its place.
    ScreenCase{"standard_input_closed", EXAMPLE, {}, NO_START_NODE_SCREEN, 1, false, "<&-"},
};

INSTANTIATE_TEST_SUITE_P(Terminal, ScreenTest, testing::ValuesIn(SCREEN_CASES),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// With the output in a pipe it is fully buffered: the prompt must still show before
// the answer is typed, as the program flushes it.
TEST_F(Terminal, PromptShowsBeforeTheAnswerWhenOutputGoesThroughAPipe)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_shell("\"$@\" | tee log"));
    ASSERT_TRUE(session.wait_for_screen("ok\r\n" + PROMPT)) << "no prompt before the answer: " << session.screen();
    session.type("1\r");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << session.screen();
    EXPECT_EQ(session.screen(), "ok\r\nnodul de inceput 1\r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ");
}

class ClosedOutputTest : public TerminalTest, public testing::WithParamInterface<const char*> {};

// Results that went nowhere are no success, though /dev/null took the place of the
// closed streams; the redirection is the shell's.
TEST_P(ClosedOutputTest, EndsWithStatusOne)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_shell(std::string("exec \"$@\" ") + GetParam()));
    session.type("1\r");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << session.screen();
    ASSERT_TRUE(WIFEXITED(*wait_status));
    EXPECT_EQ(WEXITSTATUS(*wait_status), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminal, ClosedOutputTest, testing::Values(">&-", ">&- 2>&-"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "standard_output" : "standard_output_and_error");
                         });

} // namespace
