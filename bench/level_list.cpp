// The level list with a large catalogue (1,000 levels, each with its thumbnail) against the
// sample catalogue's 20 in the same run: the scene's start, building the whole list (one button a
// frame; its time per row from 20 to 2,000 levels, and the complexity fit), a frame with the
// finished list on screen and updates only, a frame of the play screen with that list hidden
// behind it, and the peak memory of a process that builds the list.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LevelCatalogue.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Catalogue;
using bench::LevelList;

void BM_LevelSceneStart(benchmark::State& state) {
    int levels = int(state.range(0));
    Catalogue(levels);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto l = std::make_unique<LevelList>(levels);
        l->run->Frames(1);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

void BM_LevelListBuild(benchmark::State& state) {
    int levels = int(state.range(0));
    Catalogue(levels);
    for (auto _ : state) {
        state.PauseTiming();
        auto l = std::make_unique<LevelList>(levels);
        state.ResumeTiming();
        l->BuildAll();
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(levels);
    // Linear when this stays put as the catalogue grows.
    state.counters["per_row"] = benchmark::Counter(
        levels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LevelListFrame(benchmark::State& state) {
    LevelList l(int(state.range(0)));
    l.BuildAll();
    for (auto _ : state) l.run->Frames(1);
}

void BM_PlayFrameWithListBehind(benchmark::State& state) {
    LevelList l(int(state.range(0)), 0);
    l.BuildAll();
    l.run->Wait(1);
    for (auto _ : state) l.run->Frames(1);
}

BENCHMARK(BM_LevelSceneStart)->Arg(20)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelListBuild)
    ->Arg(20)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Complexity()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelListFrame)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWithListBehind)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

struct ChildMemory {
    long peakKiB = -1;
    long heapBytes = -1;  // allocated and not freed, with the whole list built
};

// Peak resident memory (VmHWM) of a fresh process that starts the level scene and builds the
// whole list, and the heap it holds then; it writes the figures to a file.
ChildMemory MemoryOf(int levels) {
    Catalogue(levels);
    fs::path out = fs::temp_directory_path() / ("quorna-bench-peak-" + std::to_string(getpid()));
    std::string self = fs::read_symlink("/proc/self/exe").string(), arg = "--peak-child",
                n = std::to_string(levels), file = out.string();
    char* argv[] = {self.data(), arg.data(), n.data(), file.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || status != 0) return {};
    ChildMemory m;
    std::ifstream(out) >> m.peakKiB >> m.heapBytes;
    fs::remove(out);
    return m;
}

long OwnPeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    if (argc == 4 && std::string(argv[1]) == "--peak-child") {
        long heap = 0;
        {
            LevelList l(std::stoi(argv[2]));
            l.BuildAll();
            heap = long(mallinfo2().uordblks);
        }
        std::ofstream(argv[3]) << OwnPeakKiB() << ' ' << heap;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ChildMemory small = MemoryOf(20), large = MemoryOf(1000), larger = MemoryOf(2000);
    std::printf(
        "\nPeak RSS building the whole list: 20 levels %.1f MB, 1000 levels %.1f MB (%.2fx)\n",
        small.peakKiB / 1024.0, large.peakKiB / 1024.0,
        small.peakKiB > 0 ? double(large.peakKiB) / double(small.peakKiB) : 0.0);
    // What one more row holds: the heap of two long lists apart, over the rows between them.
    std::printf("Heap a row: %.0f bytes (1000 levels %.1f MB, 2000 levels %.1f MB)\n",
                double(larger.heapBytes - large.heapBytes) / 1000.0, large.heapBytes / 1048576.0,
                larger.heapBytes / 1048576.0);
    for (int levels : {20, 250, 500, 1000, 2000}) {
        fs::remove_all(bench::CatalogueDir(levels));
    }
    return 0;
}
