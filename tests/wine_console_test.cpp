// arbminim.exe in the console that Wine gives a program started on a terminal:
// the run a user makes, on a real pseudo-terminal, from the prompt to the key.
//
// Wine draws its console on the terminal with control sequences of its own, so the
// test renders what it wrote as text before comparing. What Wine cannot show is
// not tested here: the screen buffer's colours after the clear; the key events of
// Shift, Ctrl or Alt alone, for which a terminal sends nothing; Ctrl-C as a key,
// since Wine turns a typed Ctrl-C into a control event even with processed input
// off, where Windows queues it as a key; and the control events for Ctrl-Break,
// closing the window, logoff and shutdown, which have no terminal counterpart.
// Nor the exit status after a Ctrl-C event: Wine's default handler ends a program
// with status 0 (a program that only sleeps gets the same), where Windows's ends it
// with STATUS_CONTROL_C_EXIT.
#include "example_graph.hpp"
#include "terminal_session.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

// Skipped where no pseudo-terminal can be had.
using WineConsole = TerminalTest;

// The text that Wine's drawing leaves on the screen after the last move home (the
// end of the clear): a move right stands for that many blanks, line ends become
// "\n", and the other control sequences draw nothing.
std::string rendered(const std::string& drawn)
{
    const std::size_t home = drawn.rfind("\x1b[H");
    const std::size_t start = home == std::string::npos ? 0 : home + 3;
    std::string text;
    for (std::size_t i = start; i < drawn.size(); ++i) {
        if (drawn[i] == '\x1b' && i + 1 < drawn.size() && drawn[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < drawn.size() && (drawn[end] < 0x40 || drawn[end] > 0x7E)) {
                ++end;
            }
            if (end < drawn.size() && drawn[end] == 'C') {
                const std::string count = drawn.substr(i + 2, end - i - 2);
                text.append(count.empty() ? 1 : std::stoul(count), ' ');
            }
            i = end;
        } else if (drawn[i] != '\r') {
            text += drawn[i];
        }
    }
    return text;
}

// Waits until the rendered screen ends with text.
bool wait_for_rendered_end(TerminalSession& session, const std::string& text)
{
    return session.wait_until([&](const std::string& screen) { return rendered(screen).ends_with(text); });
}

// Types keys once the prompt is drawn and Wine has put the terminal into its raw mode:
// keys typed before that would be taken as lines.
void answer_prompt(TerminalSession& session, const std::string& keys)
{
    ASSERT_TRUE(wait_for_rendered_end(session, "ok\nnodul de inceput ")) << rendered(session.screen());
    ASSERT_TRUE(session.wait_for_key_mode());
    session.type(keys);
}

TEST_F(WineConsole, WholeDialogueAppearsAndOneKeyEndsIt)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "ok\nnodul de inceput 1\ncostul este 4\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(wait_for_rendered_end(session, results)) << rendered(session.screen());
    // Neither the Enter of the start node nor its release ends the wait.
    EXPECT_FALSE(session.wait_for_exit(1s).has_value());
    session.type("x");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the key did not end the wait";
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    // Wine's console may finish drawing after the program has ended.
    EXPECT_TRUE(wait_for_rendered_end(session, results + "\n")) << "the key was echoed, or the line was left open";
    EXPECT_EQ(rendered(session.screen()), results + "\n");
}

TEST_F(WineConsole, KeyTypedAheadOfTheResultsEndsTheWait)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "2\rq"));
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << rendered(session.screen());
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_TRUE(rendered(session.screen()).ends_with("arborele de cost minimal 3 0 2 2 \n"))
        << rendered(session.screen());
}

// Wine's Ctrl-C event ends the program through its control handler, which must still
// end the open line, as the key would.
TEST_F(WineConsole, CtrlCEventInTheWaitEndsTheLine)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder);
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "costul este 4\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(wait_for_rendered_end(session, results)) << rendered(session.screen());
    // Time for the wait to begin: its console mode does not show on the terminal, which Wine keeps raw.
    EXPECT_FALSE(session.wait_for_exit(1s).has_value());
    session.type("\x03");
    ASSERT_TRUE(session.wait_for_exit(PATIENCE).has_value()) << "Ctrl-C did not end the wait";
    EXPECT_TRUE(wait_for_rendered_end(session, results + "\n")) << "the line was left open";
}

} // namespace
