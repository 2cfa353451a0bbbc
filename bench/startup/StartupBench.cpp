// Start-up to the loading screen, headless, with the shipped content (offline play mode):
// - BM_ProcessToLoadingView: the real program from exec to exit after the frame in which "LoadingView" opened
//   (three frames; it exits right after, so this bounds "process start to LoadingView open" from above);
// - BM_InProcessToLoadingView: the chain inside one process (engine, hooks, first scene, frames until the
//   loading screen is open), without process start and shutdown.
// - BM_ProcessToGameScene: the real game (run by the scripted player's program, which stops on the game
//   scene's first frame) from exec to exit: start-up, the loading screen, the login and the game scene.
// Budget: under 150 ms from process start to the loading screen; 300 ms to the game scene's first frame.
#include "framework/startup/StartupHooks.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Startup.hpp"
#include "tests/framework/startup/LoadingView.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs `argv` (after the program and before the data folder) to its end, every iteration.
void RunProgram(benchmark::State& state, const std::string& program, std::vector<const char*> args) {
    std::string data =
        std::filesystem::temp_directory_path() / ("ore-bench-startup-" + std::to_string(::getpid()));
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<const char*> argv{program.c_str()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--data-dir", data.c_str(), nullptr});
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ) !=
            0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
void BM_ProcessToLoadingView(benchmark::State& state) {
    RunProgram(state, std::string(ORE_BINARY_DIR) + "/app/orefall", {"--headless", "--frames", "3"});
}
BENCHMARK(BM_ProcessToLoadingView)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessToGameScene(benchmark::State& state) {
    RunProgram(state, std::string(ORE_BINARY_DIR) + "/tools/player/orefall-player", {"--until-game-scene"});
}
BENCHMARK(BM_ProcessToGameScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InProcessToLoadingView(benchmark::State& state) {
    plat::Log::SetMinimumLevel(plat::LogLevel::Error);
    for (auto _ : state) {
        plat::Startup::ResetForTests();
        plat::EventBus::ResetForTests();
        plat::PanelKit::ResetForTests();
        ore::ResetStartupForTests();
        ore::LoadingView::ResetForTests();
        plat::AssetPackages::ResetForTests();
        {
            plat::Engine engine;
            plat::SceneManager::SetDocumentSource(std::make_shared<ore::ContentDocumentSource>());
            ore::RegisterStartupComponents();
            ore::LoadingView::Register();
            ore::RegisterStartupHooks();
            plat::Startup::RunAll("Scenes/Launch");
            for (int i = 0; i < 30 && ore::LoadingView::OpenCount() == 0; ++i) engine.Step();
            if (ore::LoadingView::OpenCount() == 0) {
                state.SkipWithError("the loading screen did not open");
                break;
            }
        }
    }
    plat::Log::SetMinimumLevel(plat::LogLevel::Info);
}
BENCHMARK(BM_InProcessToLoadingView)->Unit(benchmark::kMillisecond);

}  // namespace
