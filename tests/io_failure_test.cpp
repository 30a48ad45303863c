// Whole runs in which a read of arbminim.txt or a write to standard output fails:
// the failing_io library, preloaded into the program, makes them fail.
#include "example_graph.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// While it lives, the programs that the test starts run with failing_io preloaded
// and with the given settings of it in their environment.
class FailuresInjected {
public:
    explicit FailuresInjected(std::vector<std::pair<std::string, std::string>> settings)
        : settings_(std::move(settings))
    {
        const char* const sanitizer_options = std::getenv("ASAN_OPTIONS");
        saved_sanitizer_options_ = sanitizer_options != nullptr ? sanitizer_options : "";
        // AddressSanitizer wants its library loaded first; a preloaded one comes before it.
        settings_.emplace_back("ASAN_OPTIONS", saved_sanitizer_options_ + ":verify_asan_link_order=0");
        settings_.emplace_back("LD_PRELOAD", ARBMINIM_FAILING_IO);
        for (const auto& [name, value] : settings_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~FailuresInjected()
    {
        for (const auto& setting : settings_) {
            unsetenv(setting.first.c_str());
        }
        if (!saved_sanitizer_options_.empty()) {
            setenv("ASAN_OPTIONS", saved_sanitizer_options_.c_str(), 1);
        }
    }
    FailuresInjected(const FailuresInjected&) = delete;
    FailuresInjected& operator=(const FailuresInjected&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> settings_;
    std::string saved_sanitizer_options_;
};

struct ReadFailureCase {
    const char* name;
    std::string graph;
    std::size_t failing_byte;
    const char* message;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadFailureTest : public testing::TestWithParam<ReadFailureCase> {};

TEST_P(ReadFailureTest, RejectsTheFileAndGoesOnAsWithNone)
{
    const ReadFailureCase& c = GetParam();
    const WorkFolder folder(c.graph);
    const FailuresInjected failure(
        {{"ARBMINIM_FAIL_READ_OF", "arbminim.txt"}, {"ARBMINIM_FAIL_READ_AT", std::to_string(c.failing_byte)}});
    const Finished finished = run_without_terminal(folder, "1\n");
    EXPECT_EQ(finished.output,
              "ok\n" + std::string(c.message) + "nodul de inceput costul este 0\narborele de cost minimal ");
    EXPECT_EQ(finished.exit_code, 1);
}

// Records "1 2 3" of six bytes each after the eight bytes of "19 1000\n": byte
// 4096 is the third byte of record 682, on line 683.
std::string records_past_byte_4096()
{
    std::string text = "19 1000\n";
    for (int record = 1; record <= 1000; ++record) {
        text += "1 2 3\n";
    }
    return text;
}

// Two records, the second starting with text of which byte 4096 is the third character.
std::string text_across_byte_4096()
{
    const std::string start = "4 2\n1 2";
    return start + std::string(4096 - 2 - start.size(), ' ') + "3.5 2 3 1";
}

const ReadFailureCase READ_FAILURE_CASES[] = {
    // The number read when the read fails is cut short, and must not pass for 12.
    ReadFailureCase{"number_cut_short", "2 1\n1 2 12345\n", 10, "graf respins: fisierul nu poate fi citit (linia 2)\n"},
    ReadFailureCase{"first_read", EXAMPLE, 0, "graf respins: fisierul nu poate fi citit (linia 1)\n"},
    ReadFailureCase{"far_into_the_file", records_past_byte_4096(), 4096,
                    "graf respins: fisierul nu poate fi citit (linia 683)\n"},
    // The rejection's excerpt needs the rest of the word, whose read fails.
    ReadFailureCase{"while_showing_a_rejected_word", text_across_byte_4096(), 4096,
                    "graf respins: fisierul nu poate fi citit (linia 2)\n"},
    // Right after the last line end, in either form, the read fails still on the last line.
    ReadFailureCase{"after_the_last_line_end", "4 2\n1 2 3\n", 10,
                    "graf respins: fisierul nu poate fi citit (linia 2)\n"},
    ReadFailureCase{"after_a_last_lone_cr", "4 2\r1 2 3\r", 10, "graf respins: fisierul nu poate fi citit (linia 2)\n"},
};

INSTANTIATE_TEST_SUITE_P(Program, ReadFailureTest, testing::ValuesIn(READ_FAILURE_CASES),
                         [](const testing::TestParamInfo<ReadFailureCase>& info) {
                             return std::string(info.param.name);
                         });

// A device that takes no byte at all.
TEST(WriteFailure, OutputThatCannotBeWrittenEndsWithStatusOne)
{
    const WorkFolder folder(EXAMPLE);
    const Finished finished = run_without_terminal(folder, "1\n", "/dev/full");
    EXPECT_EQ(finished.exit_code, 1);
}

TEST(WriteFailure, AnErrorThatALaterFlushDoesNotRepeatStillGivesStatusOne)
{
    const WorkFolder folder(EXAMPLE);
    const FailuresInjected failure{{{"ARBMINIM_FAIL_WRITE", "1"}}};
    const Finished finished = run_without_terminal(folder, "1\n");
    // The first write, of "ok", was lost; the later ones went through.
    EXPECT_EQ(finished.output, "nodul de inceput costul este 4\narborele de cost minimal 0 3 1 2 ");
    EXPECT_EQ(finished.exit_code, 1);
}

} // namespace
