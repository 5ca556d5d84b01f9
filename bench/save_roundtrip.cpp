// The save file's costs: the in-memory round trip (read and write) of the new record and of a
// record after a full level, side by side with the runtime's own serialiser (Mono) on the same
// bytes, and the durable save the game does at every change. Heap figures are taken by
// bench_save_memory: counting every allocation here would slow our side of the comparison.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Scripts/Saves/SaveValue.h"
#include "Scripts/Saves/SavesValuesData.h"
#include "Scripts/Saves/SavesXMLLogic.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
extern char** environ;

namespace {

SaveValue NewRecord() {
    return SaveValue();
}

// Level 1 of Russian finished but for the closing: twenty words found, hints used on some.
SaveValue AfterFullLevel() {
    SaveValue s;
    s.lanindex = 2;
    s.coins = 210 + 60;
    for (int w = 0; w < 20; ++w) {
        s.indexSolvedWords[2].Add(w);
        s.dopsmall[2].Set(w, -1);
    }
    for (int w : {3, 7, 11}) s.smallhint[2].Add(w);
    for (int w : {7, 15}) s.bighint[2].Add(w);
    s.etap[2] = 16;
    return s;
}

void RoundTrip(benchmark::State& state, const SaveValue& s) {
    auto bytes = SavesValuesData(s).Serialize();
    for (auto _ : state) {
        std::string error;
        auto record = SavesValuesData::Deserialize(bytes, error);
        auto again = record->Serialize();
        benchmark::DoNotOptimize(again.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size() * 2));
}

void BM_RoundTripNewRecord(benchmark::State& state) {
    RoundTrip(state, NewRecord());
}
void BM_RoundTripAfterFullLevel(benchmark::State& state) {
    RoundTrip(state, AfterFullLevel());
}
BENCHMARK(BM_RoundTripNewRecord);
BENCHMARK(BM_RoundTripAfterFullLevel);

void BM_DurableSave(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("quorna-bench-save-" + std::to_string(getpid()));
    fs::create_directories(dir);
    SavesXMLLogic::path = (dir / "save.atgame").string();
    SaveValue s = AfterFullLevel();
    for (auto _ : state) {
        s.coins++;
        SavesXMLLogic::SavesValues(s);
    }
    SavesXMLLogic::path.clear();
    fs::remove_all(dir);
}
BENCHMARK(BM_DurableSave)->Unit(benchmark::kMicrosecond);

// Seconds for `n` of our round trips of `bytes`.
double OurSeconds(const std::vector<uint8_t>& bytes, int n) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        std::string error;
        auto again = SavesValuesData::Deserialize(bytes, error)->Serialize();
        benchmark::DoNotOptimize(again.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Seconds Mono reports for `n` round trips of the file, or a negative number when it cannot run.
double MonoSeconds(const std::string& peer, const fs::path& file, int n) {
    fs::path in = file.string() + ".cmd", out = file.string() + ".answer";
    std::ofstream(in) << "bench\t" << file.string() << "\t" << n << "\n";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string mono = "mono", exe = peer;
    char* argv[] = {mono.data(), exe.data(), nullptr};
    pid_t pid = -1;
    double seconds = -1;
    if (posix_spawnp(&pid, "mono", &fa, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        std::ifstream answer(out);
        std::string ok;
        answer >> ok >> seconds;
        if (ok != "ok") seconds = -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    return seconds;
}

void SideBySide() {
    std::string peer = std::string(QUORNA_BINARY_DIR) + "/tests/save/peer/Quorna.exe";
    if (!fs::exists(peer)) {
        std::printf("\nMono peer not built (%s): build the save_peer target for the comparison\n",
                    peer.c_str());
        return;
    }
    fs::path dir = fs::temp_directory_path() / ("quorna-bench-mono-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::printf("\nIn-memory round trip (read + write), ours against Mono's serialiser:\n");
    std::printf("%-18s %14s %14s %8s\n", "record", "ours /s", "Mono /s", "ratio");
    const std::pair<const char*, SaveValue> records[] = {{"new", NewRecord()},
                                                         {"after full level", AfterFullLevel()}};
    for (const auto& [name, record] : records) {
        auto bytes = SavesValuesData(record).Serialize();
        fs::path file = dir / "record.atgame";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        const int n = 20000;
        OurSeconds(bytes, n / 10);
        double ours = n / OurSeconds(bytes, n);
        double monoSec = MonoSeconds(peer, file, n);
        if (monoSec <= 0) {
            std::printf("%-18s %14.0f %14s\n", name, ours, "(failed)");
            continue;
        }
        double mono = n / monoSec;
        std::printf("%-18s %14.0f %14.0f %7.1fx\n", name, ours, mono, ours / mono);
    }
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SideBySide();
    return 0;
}
