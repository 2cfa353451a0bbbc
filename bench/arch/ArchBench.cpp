// Frame-budget benchmarks of the architecture and the preferences store: one event delivered to 100
// handlers, and 100 preference writes with the end-of-frame commit that stores them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"

namespace {

struct BenchMsg {
    int Value = 0;
    float X = 0, Y = 0, Z = 0;
};

void BM_SendEventTo100Handlers(benchmark::State& state) {
    plat::EventBus::ResetForTests();
    int64_t sum = 0;
    for (int i = 0; i < 100; ++i) {
        // Each handler adds its own index, so every one contributes to sum: a message with Value 1
        // adds 100 + 4950 = 5050.
        plat::EventBus::Register<BenchMsg>([&sum, i](const BenchMsg& m) { sum += m.Value + i; });
    }
    int v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(plat::EventBus::Send(BenchMsg{++v, 1, 2, 3}));
    }
    benchmark::DoNotOptimize(sum);
    // The handlers hold a reference to the local sum, so they must be gone before the function
    // returns.
    plat::EventBus::ResetForTests();
}
BENCHMARK(BM_SendEventTo100Handlers)->Unit(benchmark::kMicrosecond);

void BM_Write100PrefsAndCommit(benchmark::State& state) {
    plat::Log::SetTerminalEnabled(false);
    // mkdtemp replaces the X's in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/prefs-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    plat::Prefs::Open(dir + "/prefs.db");
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("SceneGridRepo_" + std::to_string(i));
    // Values the size of a repository's JSON text.
    std::string body(400, 'x');
    int frame = 0;
    for (auto _ : state) {
        // Raises the number that goes into all 100 values, so no write repeats what the previous
        // iteration stored.
        ++frame;
        for (int i = 0; i < 100; ++i) {
            if (i % 2 == 0) {
                plat::Prefs::SetInt(keys[i], frame);
            } else {
                plat::Prefs::SetString(keys[i], body + std::to_string(frame));
            }
        }
        plat::Prefs::Save();
    }
    // The store is closed before its folder is deleted, and both happen outside the timed loop.
    plat::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Write100PrefsAndCommit)->Unit(benchmark::kMicrosecond);

}  // namespace
