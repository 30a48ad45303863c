// Figures for the builder on complete graphs of growing size, and for the loader
// on a 19-node complete file held in memory.
#include "graph.hpp"
#include "tree.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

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

void builder_on_complete_graph(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    if (!load(complete_graph(n))) {
        state.SkipWithError("the graph was rejected");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_tree(1));
        benchmark::DoNotOptimize(total_cost);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(n);
}
BENCHMARK(builder_on_complete_graph)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (const int n : {2, 4, 8, 12, 16, 19}) {
            bench->Arg(n);
        }
    })
    ->Complexity(benchmark::oNSquared);

void loader_on_complete_19_node_file(benchmark::State& state)
{
    const std::string text = complete_graph(19);
    for (auto _ : state) {
        benchmark::DoNotOptimize(load(text));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(loader_on_complete_19_node_file);

} // namespace

BENCHMARK_MAIN();
