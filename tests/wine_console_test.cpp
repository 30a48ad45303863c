// arbminim.exe in the console that Wine gives a program started on a terminal:
// the run a user makes, on a real pseudo-terminal, from the prompt to the key.
//
// Wine draws its console on the terminal with control sequences of its own, so the
// test follows them on a model of the screen before comparing. What a terminal
// cannot send or show comes from console_helper.exe, which runs arbminim.exe in its
// own console: a modifier or lock key alone, a Ctrl-C that the console queues as a
// key, earlier output in colours of its own, and a report of the screen buffer's
// colours and of control events. What Wine cannot show is not tested here: a Ctrl-C
// typed on the terminal as a key, since Wine turns it into a control event even
// with processed input off, where Windows queues it as a key; and the control events
// for Ctrl-Break, closing the window, logoff and shutdown, which have no terminal
// counterpart. Nor the exit status after a Ctrl-C event: Wine's default handler
// ends a program with status 0 (a program that only sleeps gets the same), where
// Windows's ends it with STATUS_CONTROL_C_EXIT.
#include "example_graph.hpp"
#include "terminal_session.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

// Skipped where no pseudo-terminal can be had.
using WineConsole = TerminalTest;

// The screen as Wine's drawing leaves it: rows of cells and a cursor. Wine moves
// the cursor with CUP (ESC [ row ; column H), CUF (ESC [ n C) over cells it has just
// erased, carriage returns and line feeds, and erases with EL (ESC [ K); its other
// control sequences, such as hiding the cursor, draw nothing. Which of the moves
// it uses depends on how much has changed since its last update, and so on timing.
class Screen {
public:
    explicit Screen(const std::string& drawn)
    {
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i] == '\x1b' && i + 1 < drawn.size() && drawn[i + 1] == '[') {
                std::size_t end = i + 2;
                while (end < drawn.size() && (drawn[end] < 0x40 || drawn[end] > 0x7E)) {
                    ++end;
                }
                if (end < drawn.size()) {
                    control(drawn[end], drawn.substr(i + 2, end - i - 2));
                }
                i = end;
            } else if (drawn[i] == '\r') {
                column_ = 0;
            } else if (drawn[i] == '\n') {
                ++row_;
            } else if (static_cast<unsigned char>(drawn[i]) >= 0x20) {
                put(drawn[i]);
            }
        }
    }

    // The rows from the top down to the last one written or the cursor's, one line
    // each: a row up to its last cell written, the cursor's row up to the cursor at least.
    std::string text() const
    {
        std::size_t last = row_ + 1;
        for (std::size_t r = last; r < rows_.size(); ++r) {
            if (!rows_[r].empty()) {
                last = r + 1;
            }
        }
        std::string text;
        for (std::size_t r = 0; r < last; ++r) {
            std::string row = r < rows_.size() ? rows_[r] : "";
            if (r == row_ && row.size() < column_) {
                row.resize(column_, ' ');
            }
            std::replace(row.begin(), row.end(), UNWRITTEN, ' ');
            text += row + (r + 1 < last ? "\n" : "");
        }
        return text;
    }

private:
    static constexpr char UNWRITTEN = '\0';

    std::string& cursor_row()
    {
        if (rows_.size() <= row_) {
            rows_.resize(row_ + 1);
        }
        return rows_[row_];
    }

    void put(char c)
    {
        std::string& row = cursor_row();
        if (row.size() <= column_) {
            row.resize(column_ + 1, UNWRITTEN);
        }
        row[column_++] = c;
    }

    void control(char final_byte, const std::string& parameters)
    {
        const std::size_t separator = parameters.find(';');
        const auto number = [](const std::string& text) { return text.empty() ? 1 : std::stoul(text); };
        if (final_byte == 'H') {
            row_ = (separator == std::string::npos ? number(parameters) : number(parameters.substr(0, separator))) - 1;
            column_ = separator == std::string::npos ? 0 : number(parameters.substr(separator + 1)) - 1;
        } else if (final_byte == 'C') {
            // Wine moves over the blanks of a line it has just erased: they are shown.
            for (std::size_t n = number(parameters); n > 0; --n) {
                put(' ');
            }
        } else if (final_byte == 'K' && row_ < rows_.size() && rows_[row_].size() > column_) {
            rows_[row_].resize(column_);
        }
    }

    std::vector<std::string> rows_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
};

std::string rendered(const std::string& drawn)
{
    return Screen(drawn).text();
}

// Waits until the rendered screen ends with text.
bool wait_for_rendered_end(TerminalSession& session, const std::string& text)
{
    return session.wait_until([&](const std::string& screen) { return rendered(screen).ends_with(text); });
}

// arbminim.exe started by console_helper.exe with its options, in the helper's console.
std::vector<std::string> through_helper(const std::vector<std::string>& options)
{
    std::vector<std::string> command{ARBMINIM_RUN_UNDER_WINE, ARBMINIM_CONSOLE_HELPER};
    command.insert(command.end(), options.begin(), options.end());
    // The helper starts it by its Windows name: Wine's drive Z: is the root of the file system.
    command.push_back(std::string("Z:") + ARBMINIM_WINDOWS_PROGRAM);
    return command;
}

// Waits until the helper reports that arbminim.exe is in its wait and has read all input events.
bool wait_for_the_wait(const WorkFolder& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!std::filesystem::exists(folder.path() + "/waiting")) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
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
    // Neither the Enter of the start node nor its release ends the wait: a check that
    // something does not happen, so it waits a fixed bound.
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
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader, through_helper({}));
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "costul este 4\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(wait_for_rendered_end(session, results)) << rendered(session.screen());
    // The wait's console mode does not show on the terminal, which Wine keeps raw; the helper sees it.
    ASSERT_TRUE(wait_for_the_wait(folder)) << "the wait did not begin";
    session.type("\x03");
    ASSERT_TRUE(session.wait_for_exit(PATIENCE).has_value()) << "Ctrl-C did not end the wait";
    EXPECT_TRUE(wait_for_rendered_end(session, results + "\n")) << "the line was left open";
}

// A modifier or lock key alone is no key press; the character key after it ends the wait.
class ModifierAloneTest : public TerminalTest, public testing::WithParamInterface<const char*> {};

TEST_P(ModifierAloneTest, LeavesTheWaitGoingOnAndTheNextKeyEndsIt)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_helper({"--key", GetParam()}));
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "costul este 4\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(wait_for_rendered_end(session, results)) << rendered(session.screen());
    ASSERT_TRUE(wait_for_the_wait(folder)) << "the wait did not begin, or did not read the key";
    // That the key, read already, does not end the program: a fixed bound by nature.
    EXPECT_FALSE(session.wait_for_exit(1s).has_value()) << GetParam() << " alone ended the wait";
    session.type("x");
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "the key after " << GetParam() << " did not end the wait";
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_TRUE(wait_for_rendered_end(session, results + "\n")) << rendered(session.screen());
}

INSTANTIATE_TEST_SUITE_P(WineConsole, ModifierAloneTest,
                         testing::Values("shift", "ctrl", "alt", "left-windows", "right-windows", "caps-lock",
                                         "num-lock", "scroll-lock"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// With processed input off, the console queues a Ctrl-C as a key: it ends the wait
// as any key does, and raises no control event in the console.
TEST_F(WineConsole, CtrlCKeyInTheWaitIsTheKey)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_helper({"--key", "ctrl-c"}));
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "costul este 4\narborele de cost minimal 0 3 1 2 ";
    const std::optional<int> wait_status = session.wait_for_exit(PATIENCE);
    ASSERT_TRUE(wait_status.has_value()) << "Ctrl-C did not end the wait: " << rendered(session.screen());
    EXPECT_TRUE(WIFEXITED(*wait_status) && WEXITSTATUS(*wait_status) == 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/control-event")) << "Ctrl-C raised a control event";
    EXPECT_TRUE(wait_for_rendered_end(session, results + "\n")) << rendered(session.screen());
}

// The clear homes the cursor: after earlier output in the window the dialogue still starts on the top row.
TEST_F(WineConsole, AfterEarlierOutputTheDialogueStartsOnTheTopRow)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader,
                            through_helper({"--earlier-output"}));
    ASSERT_NO_FATAL_FAILURE(answer_prompt(session, "1\r"));
    const std::string results = "ok\nnodul de inceput 1\ncostul este 4\narborele de cost minimal 0 3 1 2 ";
    ASSERT_TRUE(wait_for_rendered_end(session, results)) << rendered(session.screen());
    EXPECT_EQ(rendered(session.screen()), results) << "the dialogue did not start on the top row";
    session.type("x");
    ASSERT_TRUE(session.wait_for_exit(PATIENCE).has_value()) << "the key did not end the wait";
}

// The clear blanks every cell of the screen buffer in the colours current when the
// program starts, whether the console's default or others, and no cell keeps the
// colours of earlier output. Wine draws blanks in other colours as written cells,
// which the screen's model does not tell from the program's, so the prompt is looked
// for anywhere on it.
class ClearColoursTest : public TerminalTest, public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ClearColoursTest, EveryCellIsInTheCurrentColours)
{
    const WorkFolder folder(EXAMPLE);
    TerminalSession session(folder, std::nullopt, std::nullopt, Launch::session_leader, through_helper(GetParam()));
    ASSERT_TRUE(session.wait_until([](const std::string& screen) {
        return rendered(screen).find("nodul de inceput ") != std::string::npos;
    })) << rendered(session.screen());
    ASSERT_TRUE(session.wait_for_key_mode());
    session.type("1\r");
    ASSERT_TRUE(wait_for_the_wait(folder)) << "the wait did not begin: " << rendered(session.screen());
    std::ifstream report(folder.path() + "/colours");
    long cells_in_other_colours = -1;
    report >> cells_in_other_colours;
    EXPECT_EQ(cells_in_other_colours, 0) << "cells of the screen buffer not in the current colours";
    session.type("x");
    ASSERT_TRUE(session.wait_for_exit(PATIENCE).has_value()) << "the key did not end the wait";
}

INSTANTIATE_TEST_SUITE_P(WineConsole, ClearColoursTest,
                         testing::Values(std::vector<std::string>{"--earlier-output"},
                                         std::vector<std::string>{"--earlier-output", "--other-colours"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                             return std::string(info.param.size() == 1 ? "console_default" : "others");
                         });

} // namespace
