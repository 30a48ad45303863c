// Whole runs on a real pseudo-terminal, typed into as a user would.
#include "terminal_session.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

const std::string EXAMPLE = "4 5\n1 2 3\n1 3 1\n2 3 1\n3 4 4\n2 4 2\n";
const std::string CLEAR = "\x1b[2J\x1b[H";
const std::string PROMPT = "nodul de inceput ";
const std::string EXAMPLE_SCREEN =
    CLEAR + "ok\r\nnodul de inceput 1\r\ncostul este 4\r\narborele de cost minimal 0 3 1 2 ";

// Types keys once the start-node prompt is on screen.
void answer_prompt(TerminalSession& session, const std::string& keys)
{
    ASSERT_TRUE(session.wait_for_text(PROMPT)) << "no prompt: " << session.screen();
    session.type(keys);
}

// Presses one more key, then expects a normal end with status, the mode as found and no input left over.
void press_key_and_expect_clean_end(TerminalSession& session, const std::string& key, int status)
{
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    session.type(key);
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the key did not end the wait";
    ASSERT_TRUE(WIFEXITED(*wait_status));
    EXPECT_EQ(WEXITSTATUS(*wait_status), status);
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "terminal mode not restored";
    EXPECT_EQ(session.unread_input(), "") << "bytes of the key were left for the shell";
}

TEST(Terminal, WholeDialogueAppearsAndWaitsForAKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_TRUE(session.wait_for_text(PROMPT)) << "prompt not visible before input: " << session.screen();
    EXPECT_EQ(session.screen(), CLEAR + "ok\r\n" + PROMPT);
    session.type("1\r");
    ASSERT_TRUE(session.wait_for_screen(EXAMPLE_SCREEN)) << session.screen();
    // The Enter of the start node must not end the program.
    EXPECT_FALSE(session.wait_for_exit(500ms).has_value());
    press_key_and_expect_clean_end(session, "x", 0);
    // Not the key, but a line end, so that the shell's prompt starts a line of its own.
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN + "\r\n");
}

TEST(Terminal, KeyComesFromTheTerminalWhenStandardInputIsAFile)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, folder.add_file("start", "1\n"));
    ASSERT_TRUE(
        session.wait_for_screen(CLEAR + "ok\r\nnodul de inceput costul este 4\r\narborele de cost minimal 0 3 1 2 "))
        << session.screen();
    EXPECT_FALSE(session.wait_for_exit(500ms).has_value());
    press_key_and_expect_clean_end(session, "k", 0);
}

// With the dialogue going to a file, nothing is shown, so the screen is left alone
// and there is no key to wait for, though a terminal is there.
TEST(Terminal, OutputRedirectedToAFileSkipsTheClearAndTheWait)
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

TEST(Terminal, KeyTypedAheadOfTheResultsEndsTheWait)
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

class KeyTest : public testing::TestWithParam<KeyCase> {};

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
TEST(Terminal, KeySplitByAPauseIsStillOneKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    session.type("\x1b");
    std::this_thread::sleep_for(30ms);
    press_key_and_expect_clean_end(session, "[A", 0);
}

class SignalTest : public testing::TestWithParam<int> {};

TEST_P(SignalTest, DuringTheWaitRestoresTheModeAndEndsBySignal)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_key_mode()) << session.screen();
    kill(session.pid(), GetParam());
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value());
    ASSERT_TRUE(WIFSIGNALED(*wait_status));
    EXPECT_EQ(WTERMSIG(*wait_status), GetParam());
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "terminal mode not restored";
}

INSTANTIATE_TEST_SUITE_P(Terminal, SignalTest, testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

class StopTest : public testing::TestWithParam<int> {};

// The test plays the shell: a stop from outside, the terminal back in its own mode
// while stopped, then a continue, after which one key still ends the wait.
TEST_P(StopTest, SuspendsWithTheModeRestoredAndWaitsAgainAfterContinuing)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::shell_job);
    answer_prompt(session, "1\r");
    ASSERT_TRUE(session.wait_for_screen(EXAMPLE_SCREEN)) << session.screen();
    ASSERT_TRUE(session.wait_for_key_mode());
    kill(session.pid(), GetParam());
    ASSERT_TRUE(session.wait_for_stop(PATIENCE)) << "the program did not stop";
    EXPECT_TRUE(same_mode(session.mode(), session.initial_mode())) << "stopped with the terminal in key mode";
    kill(session.pid(), SIGCONT);
    press_key_and_expect_clean_end(session, "x", 0);
    EXPECT_EQ(session.screen(), EXAMPLE_SCREEN + "\r\n") << "something was echoed";
}

INSTANTIATE_TEST_SUITE_P(Terminal, StopTest, testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// A session leader's group is orphaned: the system does not stop it, so the wait goes on.
TEST(Terminal, StopSignalThatCannotStopLeavesTheWaitGoingOn)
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
    // Lets the handler put the mode back and the wait set it again before the key comes.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(session.wait_for_exit(0ms).has_value());
    press_key_and_expect_clean_end(session, "x", 0);
}

struct ScreenCase {
    const char* name;
    std::optional<std::string> graph;
    std::vector<std::string> lines; // each typed after the next prompt appears
    std::string screen;
    int exit_status;
};

void PrintTo(const ScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScreenTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenTest, ShowsEachMessageOnALineOfItsOwn)
{
    const ScreenCase& c = GetParam();
    const WorkFolder folder(c.graph);
    TerminalSession session(folder);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_TRUE(session.wait_for_text(PROMPT, static_cast<int>(i + 1))) << session.screen();
        session.type(c.lines[i]);
    }
    ASSERT_TRUE(session.wait_for_screen(CLEAR + c.screen)) << session.screen();
    press_key_and_expect_clean_end(session, " ", c.exit_status);
    const bool line_open = c.screen.back() != '\n';
    EXPECT_EQ(session.screen(), CLEAR + c.screen + (line_open ? "\r\n" : "")) << "an open line was not ended";
}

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
    ScreenCase{"input_ended",
               EXAMPLE,
               {"\x04"},
               "ok\r\nnodul de inceput \r\nnu s-a primit niciun nod de inceput valid\r\n",
               1},
    ScreenCase{"not_connected",
               "3 1 1 2 4",
               {"1\r"},
               "ok\r\nnodul de inceput 1\r\ngraful nu este conex; noduri neatinse: 3\r\n"
               "costul este 4\r\narborele de cost minimal 0 1 0 ",
               1},
};

INSTANTIATE_TEST_SUITE_P(Terminal, ScreenTest, testing::ValuesIn(SCREEN_CASES),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

} // namespace
