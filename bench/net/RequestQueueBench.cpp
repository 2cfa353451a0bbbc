// 1,000 requests queued at once through the request scheduler to the loopback game server, run within the
// concurrency limit of the settings (5) until every one has answered. Budget: under 2 s of wall time, none
// lost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "net/ConfigManager.hpp"
#include "net/NetworkManager.hpp"
#include "net/RequestManager.hpp"
#include "net/models/CommonRMRequestData.hpp"
#include "platform/core/Log.hpp"
#include "platform/http/Http.hpp"
#include "tools/gameserver/GameServer.hpp"

namespace {

void BM_ThousandQueuedRequests(benchmark::State& state) {
    plat::Log::SetTerminalEnabled(false);
    plat::Log::SetMinimumLevel(plat::LogLevel::Warning);
    const std::string feedback =
        (std::filesystem::temp_directory_path() / "orefall-bench-feedback.jsonl").string();
    ore::tools::GameServer server(feedback);
    if (server.Start() < 0) throw std::runtime_error("cannot start the game server");
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The managers are torn down at the start of each iteration, so no queue or setting
        // carries over from the previous one. The new configuration is then in place before the
        // first request is posted.
        ore::net::NetworkManager::DestroyInstance();
        ore::net::RequestManager::DestroyInstance();
        ore::net::ConfigManager::DestroyInstance();
        auto config = std::make_shared<ore::net::NetworkConfig>();
        config->developmentEnv.baseUrl = server.Origin();
        config->apiEndpoints = {{"Login", "/api/login"}};
        config->maxConcurrentRequests = 5;
        ore::net::ConfigManager::Instance().networkConfig = config;
        // The callbacks capture these counters by reference, so the iteration must not end while a
        // request is still open. The polling loop below holds it until the callbacks add up to
        // count.
        int answered = 0, failed = 0;
        for (int i = 0; i < count; ++i) {
            ore::net::NetworkManager::Instance()
                .Post<ore::net::CommonRMRequestData, ore::net::CommonRMResponseData>(
                    "Login", ore::net::CommonRMRequestData{}, [&](const auto&) { ++answered; },
                    [&](const auto&) { ++failed; });
        }
        while (answered + failed < count) plat::Http::Client().Poll(1);
        // The polling loop counts failures as well as answers, so 998 answers and 2 failures end
        // it too. This check is what tells such a run from a good one.
        if (failed != 0 || answered != count) state.SkipWithError("requests failed or were lost");
        state.counters["answered"] = answered;
    }
    plat::Http::ResetForTests();
    std::filesystem::remove(feedback);
}
// Arg supplies the count read through range(0). Three fixed iterations replace the library's own
// search for a suitable number.
BENCHMARK(BM_ThousandQueuedRequests)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
