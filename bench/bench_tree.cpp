// The builder and the loader beside Boost Graph Library, on the same graphs.
//
// Each figure comes in a pair: arbminim's and the peer's. The builder pair grows
// a tree on complete graphs that are ready in memory, with BGL's Prim on an
// adjacency_list; the file pair reads the same text into the tables or into an
// adjacency_list and then grows the tree. After the usual table the run prints
// each pair with its ratio, and the loader's time per byte.
#include "graph.hpp"
#include "loader.hpp"
#include "tree.hpp"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/prim_minimum_spanning_tree.hpp>

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using PeerGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                        boost::property<boost::edge_weight_t, std::int32_t>>;
using PeerVertex = boost::graph_traits<PeerGraph>::vertex_descriptor;

constexpr int SIZES[] = {4, 8, 12, 16, 19};

// A complete graph on n nodes with varied costs, in the input file format.
std::string complete_graph(int n)
{
    std::string text = std::to_string(n) + ' ' + std::to_string(n * (n - 1) / 2) + '\n';
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            for (const int number : {i, j, (i * 37 + j * 101) % 97 + 1}) {
                text += std::to_string(number);
                text += ' ';
            }
            text += '\n';
        }
    }
    return text;
}

std::FILE* discard()
{
    static std::FILE* const null_device = std::fopen("/dev/null", "w");
    return null_device;
}

bool load(const std::string& text)
{
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    const bool accepted = load_graph_from(in, discard());
    std::fclose(in);
    return accepted;
}

// The peer's reading of the same text, integers in the same bases, nodes renumbered from 0.
PeerGraph peer_graph_from(const std::string& text)
{
    std::istringstream in(text);
    in >> std::setbase(0);
    int nodes = 0;
    int links = 0;
    in >> nodes >> links;
    PeerGraph graph(static_cast<std::size_t>(nodes));
    for (int k = 0; k < links; ++k) {
        int x = 0;
        int y = 0;
        std::int32_t cost = 0;
        in >> x >> y >> cost;
        boost::add_edge(static_cast<PeerVertex>(x - 1), static_cast<PeerVertex>(y - 1), cost, graph);
    }
    return graph;
}

void peer_prim(const PeerGraph& graph, std::vector<PeerVertex>& predecessors)
{
    boost::prim_minimum_spanning_tree(graph, predecessors.data());
}

void builder(benchmark::State& state)
{
    if (!load(complete_graph(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the graph was rejected");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_tree(1));
        benchmark::DoNotOptimize(total_cost);
        benchmark::ClobberMemory();
    }
}

void peer_builder(benchmark::State& state)
{
    const PeerGraph graph = peer_graph_from(complete_graph(static_cast<int>(state.range(0))));
    std::vector<PeerVertex> predecessors(boost::num_vertices(graph));
    for (auto _ : state) {
        peer_prim(graph, predecessors);
        benchmark::DoNotOptimize(predecessors.data());
        benchmark::ClobberMemory();
    }
}

void loader(benchmark::State& state)
{
    const std::string text = complete_graph(19);
    for (auto _ : state) {
        benchmark::DoNotOptimize(load(text));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void file_to_tree(benchmark::State& state)
{
    const std::string text = complete_graph(19);
    for (auto _ : state) {
        benchmark::DoNotOptimize(load(text) && build_tree(1));
        benchmark::ClobberMemory();
    }
}

void peer_file_to_tree(benchmark::State& state)
{
    const std::string text = complete_graph(19);
    for (auto _ : state) {
        const PeerGraph graph = peer_graph_from(text);
        std::vector<PeerVertex> predecessors(boost::num_vertices(graph));
        peer_prim(graph, predecessors);
        benchmark::DoNotOptimize(predecessors.data());
        benchmark::ClobberMemory();
    }
}

void each_size(benchmark::internal::Benchmark* bench)
{
    for (const int n : SIZES) {
        bench->Arg(n);
    }
}

BENCHMARK(builder)->Apply(each_size);
BENCHMARK(peer_builder)->Apply(each_size);
BENCHMARK(loader);
BENCHMARK(file_to_tree);
BENCHMARK(peer_file_to_tree);

// The usual console table, then every figure of arbminim's beside its peer's.
class PairReporter : public benchmark::ConsoleReporter {
public:
    // Without colours, so that a saved log reads as plain text.
    PairReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")) {
                const std::string name = run.run_name.str();
                if (times_.emplace(name, run.GetAdjustedRealTime()).second) {
                    order_.push_back(name);
                }
                if (const auto bytes = run.counters.find("bytes"); bytes != run.counters.end()) {
                    loader_bytes_ = bytes->second;
                }
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::cout << std::fixed << "\npairs (ns per run; ratio = arbminim / Boost Graph):\n";
        for (const std::string& name : order_) {
            const double time = times_[name];
            const auto peer = times_.find("peer_" + name);
            if (peer != times_.end()) {
                std::cout << std::left << std::setw(18) << name << std::right << std::fixed << std::setprecision(1)
                          << std::setw(10) << time << std::setw(10) << peer->second << "   ratio "
                          << std::setprecision(2) << time / peer->second << '\n';
            }
        }
        if (const auto load_time = times_.find("loader"); load_time != times_.end() && loader_bytes_ > 0) {
            std::cout << "loader: " << std::setprecision(1) << load_time->second << " ns for " << loader_bytes_
                      << " bytes, " << std::setprecision(2) << load_time->second / loader_bytes_ << " ns per byte\n";
        }
    }

private:
    std::map<std::string, double> times_;
    std::vector<std::string> order_;
    double loader_bytes_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
