// orefall: the game's program. Opens a window when a display is there; --headless runs without one.
//   --headless           run without a window (frames advance by 1/60 s each, as fast as the machine allows)
//   --frames N           stop after N frames
//   --seconds S          stop after S seconds of frame time
//   --data-dir DIR       where the player's data and the log file live
//                        (default: $XDG_DATA_HOME/orefall, else ~/.local/share/orefall)
// Exit code 0 after a normal run, 2 on bad arguments, 1 when the data folder or the preferences store cannot
// be opened.
#include "HostSelection.hpp"

#include "platform/core/AppPaths.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsFrameBinding.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Startup.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

std::atomic<bool> g_stopSignal{false};

void OnSignal(int) { g_stopSignal = true; }

struct Options {
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    std::string dataDir;
};

void Usage() {
    std::fprintf(stderr, "usage: orefall [--headless] [--frames N] [--seconds S] [--data-dir DIR]\n");
}

std::optional<long> ParseCount(const char* s) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (errno != 0 || end == s || *end != '\0' || v < 0) return std::nullopt;
    return v;
}

std::optional<double> ParseSeconds(const char* s) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    if (errno != 0 || end == s || *end != '\0' || !(v >= 0)) return std::nullopt;
    return v;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames" && hasValue) {
            auto v = ParseCount(argv[++i]);
            if (!v) return std::nullopt;
            o.frames = *v;
        } else if (arg == "--seconds" && hasValue) {
            auto v = ParseSeconds(argv[++i]);
            if (!v) return std::nullopt;
            o.seconds = *v;
        } else if (arg == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
            if (o.dataDir.empty()) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/orefall";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/orefall";
    return "orefall-data";
}

}  // namespace

int main(int argc, char** argv) {
    auto options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        plat::Log::Error("Cannot create the data folder {}: {}", dataDir, ec.message());
        return 1;
    }
    plat::AppPaths::SetDataFolder(dataDir);
    auto fileSink = std::make_shared<plat::FileLogSink>(plat::AppPaths::InData("orefall.log"));
    if (fileSink->IsOpen()) plat::Log::AddSink(fileSink);
    try {
        plat::Prefs::Open(plat::AppPaths::InData("prefs.sqlite"));
    } catch (const plat::PrefsError& e) {
        plat::Log::Error("{}", e.what());
        plat::Log::RemoveSink(fileSink);
        return 1;
    }
    plat::PrefsFrameBinding::Install();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    auto choice = ore::app::ChooseHost(options->headless);
    long frames = 0;
    {
        plat::Engine engine(std::move(choice.host));
        plat::Log::Info("orefall starting ({}, data in {})", engine.IsHeadless() ? "headless" : "window", dataDir);
        // The game's modules register their start-up hooks before this point; the first scene comes with them.
        plat::Startup::RunAll("");
        double start = plat::Time::RealtimeExact();
        while (!engine.QuitRequested()) {
            if (options->frames >= 0 && frames >= options->frames) break;
            if (options->seconds >= 0 && plat::Time::RealtimeExact() - start + 1e-9 >= options->seconds) break;
            if (g_stopSignal.exchange(false)) engine.InjectEvent({plat::PlatformEvent::Kind::Quit});
            engine.Step();
            ++frames;
        }
        if (!engine.QuitRequested()) {
            // A scripted run that ran out of frames still says goodbye, so stores commit and logs close.
            plat::FrameHooks::NotifyLifecycle(plat::LifecycleEvent::Quit);
        }
        if (choice.shutdown) choice.shutdown();
        plat::Log::Info("orefall stopped after {} frames", frames);
    }
    plat::PrefsFrameBinding::Uninstall();
    plat::Prefs::Close();
    plat::Log::RemoveSink(fileSink);
    return 0;
}
