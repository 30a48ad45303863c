// The start-node dialogue on plain streams, with no process or terminal of its
// own, so that it also runs where no program can be started (the browser build).
#include "dialogue.hpp"
#include "example_graph.hpp"
#include "graph_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct StreamDialogueCase {
    const char* name;
    std::string graph; // empty: no graph was loaded
    const char* input;
    bool typed_lines_echoed;
    const char* output;
    DialogueEnd end;
    const char* unread; // what is left of the input afterwards
    bool output_on_screen = false;
};

void PrintTo(const StreamDialogueCase& c, std::ostream* os)
{
    *os << c.name;
}

class StreamDialogueTest : public testing::TestWithParam<StreamDialogueCase> {};

TEST_P(StreamDialogueTest, PrintsExactlyAndTakesOnlyTheLinesItAnswers)
{
    const StreamDialogueCase& c = GetParam();
    clear_graph();
    if (!c.graph.empty()) {
        ASSERT_TRUE(load_text(c.graph).accepted);
    }
    std::FILE* input = stream_of(c.input);
    std::FILE* output = std::tmpfile();
    EXPECT_EQ(run_tree_dialogue(input, output, c.typed_lines_echoed, c.output_on_screen), c.end);
    std::rewind(output);
    EXPECT_EQ(rest_of(output), c.output);
    EXPECT_EQ(rest_of(input), c.unread);
    std::fclose(output);
    std::fclose(input);
}

const std::string TWO_APART = "3 1\n1 2 5\n";

const StreamDialogueCase STREAM_DIALOGUE_CASES[] = {
    {"valid_node_ends_the_questions", EXAMPLE, "2 and the rest of the line\n1\n", false,
     "nodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ", DialogueEnd::complete_tree, "1\n"},
    // Without an echo the typed line end is not on the output, so a message starts a line of its own.
    {"invalid_node_unechoed", EXAMPLE, "9\n2\n", false,
     "nodul de inceput \nnod de inceput invalid; noduri valide: 1..4\nnodul de inceput costul este 4\n"
     "arborele de cost minimal 3 0 2 2 ",
     DialogueEnd::complete_tree, ""},
    {"invalid_node_echoed", EXAMPLE, "0x9\n2\n", true,
     "nodul de inceput nod de inceput invalid; noduri valide: 1..4\nnodul de inceput costul este 4\n"
     "arborele de cost minimal 3 0 2 2 ",
     DialogueEnd::complete_tree, ""},
    {"not_a_number_then_end_of_input", EXAMPLE, "two\n", true,
     "nodul de inceput nod de inceput invalid; noduri valide: 1..4\nnodul de inceput \n"
     "nu s-a primit niciun nod de inceput valid\n",
     DialogueEnd::no_start_node, ""},
    {"end_of_input_at_once", EXAMPLE, "", true, "nodul de inceput \nnu s-a primit niciun nod de inceput valid\n",
     DialogueEnd::no_start_node, ""},
    // A last line with no line end leaves the output on the prompt's line, echo or not.
    {"line_without_its_end", EXAMPLE, "2", true, "nodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ",
     DialogueEnd::complete_tree, ""},
    // On a screen the result does not run on from the typed number, which no echoed Enter ended.
    {"line_without_its_end_on_screen", EXAMPLE, "2", true,
     "nodul de inceput \ncostul este 4\narborele de cost minimal 3 0 2 2 ", DialogueEnd::complete_tree, "", true},
    {"line_ended_on_screen", EXAMPLE, "2\n", true, "nodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ",
     DialogueEnd::complete_tree, "", true},
    {"unreached_node_echoed", TWO_APART, "1\n", true,
     "nodul de inceput graful nu este conex; noduri neatinse: 3\ncostul este 5\narborele de cost minimal 0 1 0 ",
     DialogueEnd::partial_tree, ""},
    {"unreached_node_unechoed", TWO_APART, "3\n", false,
     "nodul de inceput \ngraful nu este conex; noduri neatinse: 1 2\ncostul este 0\narborele de cost minimal 0 0 0 ",
     DialogueEnd::partial_tree, ""},
    // An empty graph takes any answer, even none.
    {"empty_graph_any_answer", "", "anything\nmore\n", true,
     "nodul de inceput costul este 0\narborele de cost minimal ", DialogueEnd::complete_tree, "more\n"},
    {"empty_graph_no_answer", "", "", false, "nodul de inceput costul este 0\narborele de cost minimal ",
     DialogueEnd::complete_tree, ""},
};

INSTANTIATE_TEST_SUITE_P(Dialogue, StreamDialogueTest, testing::ValuesIn(STREAM_DIALOGUE_CASES));

} // namespace
