// Whole runs with no terminal or console: standard input from a pipe or file,
// standard output captured byte for byte.
#include "example_graph.hpp"
#include "program.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One run of the program: the graph file it finds, the bytes on its standard input, and what it
// must print and return. In the rows, status 0 goes with a complete tree, even after refused
// answers; a missing or rejected file, an unconnected graph and input that ends before a valid
// node give 1.
struct DialogueCase {
    const char* name;
    std::optional<std::string> graph; // nullopt: no arbminim.txt at all
    const char* input;
    const char* output;
    int exit_status;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// DialogueCase. Without it a failure would show the struct's raw bytes in place of the case name.
void PrintTo(const DialogueCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, PrintsExactlyAndEndsByItself)
{
    const DialogueCase& c = GetParam();
    const WorkFolder folder(c.graph);
    const Finished finished = run_without_terminal(folder, c.input);
    EXPECT_EQ(finished.output, as_text_output(c.output));
    EXPECT_EQ(finished.exit_code, c.exit_status);
}

// Each edge costs 5, so any two of them form a tree of cost 10. The expected parents pin down the
// tie: from 1 both other nodes hang on 1 (0 1 1), from 3 both hang on 3 (3 3 0).
const std::string TRIANGLE = "3 3\n1 2 5\n1 3 5\n2 3 5\n";

// The numbers after the cost are the parents of the nodes from 1 up, with 0 for the start node and
// for a node that was not reached. In example_from_2, 3 0 2 2 puts node 1 under 3 and nodes 3 and
// 4 under 2, at a cost of 1 + 1 + 2 = 4. In not_connected, node 2 reaches only node 1, which gives
// cost 3 and 2 0 0 0 0.
const DialogueCase DIALOGUE_CASES[] = {
    DialogueCase{"example_from_1", EXAMPLE, "1\n",
                 "ok\nnodul de inceput costul este 4\narborele de cost minimal 0 3 1 2 ", 0},
    DialogueCase{"example_from_2", EXAMPLE, "2\n",
                 "ok\nnodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ", 0},
    DialogueCase{"example_from_3", EXAMPLE, "3",
                 "ok\nnodul de inceput costul este 4\narborele de cost minimal 3 3 0 2 ", 0},
    DialogueCase{"example_from_4", EXAMPLE, "  4  \n",
                 "ok\nnodul de inceput costul este 4\narborele de cost minimal 3 4 2 0 ", 0},
    DialogueCase{"triangle_from_1", TRIANGLE, "1\n",
                 "ok\nnodul de inceput costul este 10\narborele de cost minimal 0 1 1 ", 0},
    DialogueCase{"triangle_from_3", TRIANGLE, "3\n",
                 "ok\nnodul de inceput costul este 10\narborele de cost minimal 3 3 0 ", 0},
    DialogueCase{"negative_and_zero_costs", "3 3 1 2 -2 2 3 0 1 3 4", "1\n",
                 "ok\nnodul de inceput costul este -2\narborele de cost minimal 0 1 2 ", 0},
    DialogueCase{"one_node", "1 0", "1\n", "ok\nnodul de inceput costul este 0\narborele de cost minimal 0 ", 0},
    DialogueCase{"no_nodes", "0 0", "7\n", "ok\nnodul de inceput costul este 0\narborele de cost minimal ", 0},
    DialogueCase{"no_nodes_and_no_start_node", "0 0", "",
                 "ok\nnodul de inceput costul este 0\narborele de cost minimal ", 0},
    DialogueCase{"missing_file", std::nullopt, "1\n",
                 "error!!nodul de inceput costul este 0\narborele de cost minimal ", 1},
    DialogueCase{"start_node_in_hexadecimal", EXAMPLE, "0x3\n",
                 "ok\nnodul de inceput costul este 4\narborele de cost minimal 3 3 0 2 ", 0},
    // 010 is octal 8, outside the graph, so the start node is asked for again.
    DialogueCase{"start_node_asked_again", EXAMPLE, "010\nabc 1\n-1\n2\n",
                 "ok\nnodul de inceput \nnod de inceput invalid; noduri valide: 1..4\n"
                 "nodul de inceput \nnod de inceput invalid; noduri valide: 1..4\n"
                 "nodul de inceput \nnod de inceput invalid; noduri valide: 1..4\n"
                 "nodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ",
                 0},
    // 0 is what a failed read leaves, and no node of the graph.
    DialogueCase{"start_node_0_asked_again", EXAMPLE, "0\n2\n",
                 "ok\nnodul de inceput \nnod de inceput invalid; noduri valide: 1..4\n"
                 "nodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 ",
                 0},
    DialogueCase{"no_start_node_before_end_of_input", EXAMPLE, "",
                 "ok\nnodul de inceput \nnu s-a primit niciun nod de inceput valid\n", 1},
    DialogueCase{"only_invalid_start_nodes", EXAMPLE, "5\n9",
                 "ok\nnodul de inceput \nnod de inceput invalid; noduri valide: 1..4\n"
                 "nodul de inceput \nnu s-a primit niciun nod de inceput valid\n",
                 1},
    DialogueCase{"rejected_node_count", "25 0", "1\n",
                 "ok\ngraf respins: numarul de noduri 25 nu este intre 0 si 19 (linia 1: \"25\")\n"
                 "nodul de inceput costul este 0\narborele de cost minimal ",
                 1},
    DialogueCase{"rejected_short_file", "4 5\n1 2 3\n", "1\n",
                 "ok\ngraf respins: muchia 2 lipseste (linia 2: sfarsitul fisierului)\n"
                 "nodul de inceput costul este 0\narborele de cost minimal ",
                 1},
    DialogueCase{"rejected_node_number", "4 1\n1 21 3\n", "1\n",
                 "ok\ngraf respins: muchia 1 are nodul 21, in afara intervalului 0..19 (linia 2: \"21\")\n"
                 "nodul de inceput costul este 0\narborele de cost minimal ",
                 1},
    // Read as bytes on every system: 0x1A ends no file, as a Windows text-mode read would have it.
    DialogueCase{"byte_1a_is_text", "2 1\n1 2\x1a 5\n", "1\n",
                 "ok\ngraf respins: muchia 1 contine un text care nu este numar (linia 2: \"2?\")\n"
                 "nodul de inceput costul este 0\narborele de cost minimal ",
                 1},
    DialogueCase{"not_connected", "5 2\n1 2 3\n4 5 1\n", "2\n",
                 "ok\nnodul de inceput \ngraful nu este conex; noduri neatinse: 3 4 5\n"
                 "costul este 3\narborele de cost minimal 2 0 0 0 0 ",
                 1},
};

// The lambda makes the case name part of the test name, so each name must be unique and hold only
// letters, digits and underscores; GoogleTest refuses others when it registers the tests.
INSTANTIATE_TEST_SUITE_P(Program, DialogueTest, testing::ValuesIn(DIALOGUE_CASES),
                         [](const testing::TestParamInfo<DialogueCase>& info) { return std::string(info.param.name); });

// Line ends in the file and at the prompt may be CR LF, as Windows editors write them.
TEST(Program, ReadsCrLfLineEnds)
{
    // The literal is split after the byte order mark because a hexadecimal escape takes in as many
    // hex digits as follow: unsplit, the 4 would become part of \xBF.
    const WorkFolder folder("\xEF\xBB\xBF"
                            "4 5\r\n1 2 3\r\n1 3 1\r\n2 3 1\r\n3 4 4\r\n2 4 2\r\n");
    const Finished finished = run_without_terminal(folder, "2\r\n");
    EXPECT_EQ(finished.output, as_text_output("ok\nnodul de inceput costul este 4\narborele de cost minimal 3 0 2 2 "));
    EXPECT_EQ(finished.exit_code, 0);
}

// On Linux, fopen can open a directory for reading and only the first read fails, so a successful
// open does not prove that there is a file. The run must end like missing_file: "error!!" without
// "ok", an empty result and status 1.
TEST(Program, AFolderNamedLikeTheFileIsNoFile)
{
    // With nullopt the name arbminim.txt is still free, so the folder can be created under it.
    const WorkFolder folder(std::nullopt);
    std::filesystem::create_directory(std::filesystem::path(folder.path()) / "arbminim.txt");
    const Finished finished = run_without_terminal(folder, "1\n");
    EXPECT_EQ(finished.output, as_text_output("error!!nodul de inceput costul este 0\narborele de cost minimal "));
    EXPECT_EQ(finished.exit_code, 1);
}

} // namespace
