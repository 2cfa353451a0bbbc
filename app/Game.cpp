/*
 * Turns the command line into GameOptions and carries one run from opening the data folder to
 * closing the log. RunGame builds up in a fixed order: data folder, log sink, preferences, host,
 * engine, registrations, launch scene. It then steps frames until a stop condition holds and tears
 * down. A failure before the engine exists undoes the steps already taken and returns 1; a later
 * one sets exitCode, which skips or ends the loop but still goes through the common teardown.
 */
#include "app/Game.hpp"

#include "app/ContentSources.hpp"
#include "app/HostSelection.hpp"

#include "ads/AdsStartup.hpp"
#include "net/NetworkStartup.hpp"

#include "framework/startup/StartupHooks.hpp"
#include "guide/GuideComponents.hpp"
#include "platform/assets/ContentPaths.hpp"
#include "platform/core/AppPaths.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputTrack.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsFrameBinding.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/render/RendererFactory.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Startup.hpp"
#include "platform/ui/UIDraw.hpp"
#include "platform/ui/WorldDraw.hpp"
#include "ui/screen/GameScreens.hpp"
#include "ui/screen/ScreenComponents.hpp"
#include "ui/shop/SandboxStoreDialog.hpp"
#include "ui/widgets/WidgetComponents.hpp"
#include "world/WorldComponents.hpp"
#ifdef ORE_DEBUG_PANEL
#include "ui/debug/GMView.hpp"
#endif

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace ore::app {

namespace {

// Set by the signal handler and taken with exchange in the frame loop, so several signals arriving
// between two frames inject a single Quit event.
std::atomic<bool> g_stopSignal{false};

void OnSignal(int) {
    g_stopSignal = true;
}

// Draws one frame and writes it as a PNG; the picture is taken inside the drawn frame, before it is shown (a
// window keeps no copy after).
bool TakeScreenshot(const std::string& path) {
    // Stays false when no renderer is installed, so that case is reported like a failed write.
    bool saved = false;
    if (plat::Renderer* renderer = plat::RenderLoop::Current()) {
        renderer->SetDrawingEnabled(true);
        // The lambda refers to saved and path on this stack frame, so the drawer has to be removed
        // before the function returns.
        int id = plat::RenderLoop::AddDrawer(std::numeric_limits<int>::max(),
                                             [&](plat::Renderer& r) { saved = r.SaveScreenshot(path); });
        plat::RenderLoop::DrawFrame();
        plat::RenderLoop::RemoveDrawer(id);
    }
    if (!saved) plat::Log::Error("Cannot write the screenshot {}", path);
    return saved;
}

// Takes the whole text or nothing: "120" gives 120, while "" (end == s), "12x" (end stops at x),
// "-1" and a number too large for long (errno is set) give nullopt.
std::optional<long> ParseCount(const char* s) {
    char* end = nullptr;
    // strtol leaves errno alone on success, so an older error would otherwise look like an
    // overflow.
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (errno != 0 || end == s || *end != '\0' || v < 0) return std::nullopt;
    return v;
}

std::optional<double> ParseSeconds(const char* s) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s, &end);
    // Written as !(v >= 0) instead of v < 0 so that NaN, which strtod reads from "nan", is refused
    // too.
    if (errno != 0 || end == s || *end != '\0' || !(v >= 0)) return std::nullopt;
    return v;
}

}  // namespace

// Each value is read with ++i, so the loop's own step lands on the next option: in "--frames 10
// --headless", i goes 1, 2, 3. A known option lacking its value matches no branch, is offered to
// extra and otherwise ends in nullopt. When an option is repeated, the last value wins.
std::optional<GameOptions> ParseGameOptions(int argc, char** argv, const ExtraOption& extra) {
    GameOptions o;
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
        } else if (arg == "--content-dir" && hasValue) {
            o.contentDir = argv[++i];
            if (o.contentDir.empty()) return std::nullopt;
        } else if ((arg == "--record-input" || arg == "--play-input") && hasValue) {
            std::string& file = arg == "--record-input" ? o.recordInput : o.playInput;
            file = argv[++i];
            if (file.empty()) return std::nullopt;
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
            if (o.screenshot.empty()) return std::nullopt;
        } else if (arg == "--screenshot-every" && i + 2 < argc) {
            // Two values follow this option, hence the i + 2 < argc test. Zero is refused because
            // in screenshotEvery it means that no periodic pictures are taken.
            auto v = ParseCount(argv[++i]);
            if (!v || *v == 0) return std::nullopt;
            o.screenshotEvery = *v;
            o.screenshotDir = argv[++i];
            if (o.screenshotDir.empty()) return std::nullopt;
        } else if (!extra || !extra(argc, argv, i)) {
            return std::nullopt;
        }
    }
    return o;
}

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require. With neither
    // variable usable, the result is a folder relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/orefall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/orefall";
    return "orefall-data";
}

int RunGame(const GameOptions& o, GameDriver* driver) {
    const GameOptions* options = &o;
    plat::AppPaths::SetAppName("orefall");
    std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        plat::Log::Error("Cannot create the data folder {}: {}", dataDir, ec.message());
        return 1;
    }
    // ec is clear at this point, so the check below passes when no screenshot folder was asked
    // for.
    if (!options->screenshotDir.empty()) std::filesystem::create_directories(options->screenshotDir, ec);
    if (ec) {
        plat::Log::Error("Cannot create the screenshot folder {}: {}", options->screenshotDir, ec.message());
        return 1;
    }
    plat::AppPaths::SetDataFolder(dataDir);
    if (!options->contentDir.empty()) plat::ContentPaths::SetContentDir(options->contentDir);
    auto fileSink = std::make_shared<plat::FileLogSink>(plat::AppPaths::InData("orefall.log"));
    // A log file that cannot be opened does not stop the run; it just goes on without this sink.
    if (fileSink->IsOpen()) plat::Log::AddSink(fileSink);
    try {
        // The store opens before the engine is built and closes after the engine's block ends, so
        // it outlasts the engine.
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
    if (!options->playInput.empty()) {
        // The track's events join the host's own, polled in the same place.
        try {
            auto track = plat::InputTrack::Load(options->playInput, choice.host->ScreenHeight());
            plat::Log::Info("Playing the input track {} ({} events)", options->playInput, track.size());
            // The wrapper takes over the chosen host, so the engine still receives one host. The
            // track's size is logged above, before the move empties it.
            choice.host = std::make_unique<plat::InputTrackHost>(std::move(choice.host), std::move(track));
        } catch (const plat::InputTrackError& e) {
            plat::Log::Error("{}", e.what());
            // Load throws before the host is moved, so choice.host is still alive here, as
            // shutdown requires.
            if (choice.shutdown) choice.shutdown();
            plat::PrefsFrameBinding::Uninstall();
            plat::Prefs::Close();
            plat::Log::RemoveSink(fileSink);
            return 1;
        }
    }
    long frames = 0;
    int exitCode = 0;
    {
        plat::Engine engine(std::move(choice.host));
        // Declared after the engine and therefore destroyed before it, which keeps the engine
        // reference in the recorder's lambda valid.
        std::unique_ptr<plat::InputTrackRecorder> recorder;
        if (!options->recordInput.empty()) {
            try {
                recorder = std::make_unique<plat::InputTrackRecorder>(
                    options->recordInput, [&engine] { return engine.Host().ScreenHeight(); });
            } catch (const plat::InputTrackError& e) {
                plat::Log::Error("{}", e.what());
                // With exitCode at 1, neither RunStartup nor the frame loop runs, but the teardown
                // below does.
                exitCode = 1;
            }
        }
        plat::Log::Info("orefall starting ({}, data in {})", engine.IsHeadless() ? "headless" : "window",
                        dataDir);
        // Headless, a renderer exists only to take the screenshot; it draws just that frame.
        std::unique_ptr<plat::Renderer> offscreen;
        if (engine.IsHeadless() && (!options->screenshot.empty() || options->screenshotEvery > 0)) {
            offscreen =
                plat::CreateHeadlessRenderer(engine.Host().ScreenWidth(), engine.Host().ScreenHeight());
            plat::RenderLoop::Install(offscreen.get());
        }
        plat::WorldDraw::Install();
        plat::UIDraw::Install();
        // Scenes and templates come from the default package once it is ready, the built-in resources before.
        plat::SceneManager::SetDocumentSource(std::make_shared<ore::ContentDocumentSource>());
        ore::RegisterStartupComponents();
        ore::RegisterScreenComponents();
        ore::SandboxStoreDialog::Install();
        ore::RegisterWidgetComponents();
        ore::RegisterWorldComponents();
#ifdef ORE_DEBUG_PANEL
        ore::RegisterDebugPanel();  // with the hub's debug button and key G leading to it
#endif
        ore::Lintor::RegisterGuideComponents();
        ore::RegisterStartupHooks();
        // The game server client and the ads stand behind the state's services before any model exists.
        ore::net::NetworkStartup::Install();
        ore::AdsStartup::Install();
        ore::GameScreens::Install();
        // Only registered here: the components start in the AfterSceneLoad phase, not at this
        // point.
        plat::Startup::Register(plat::StartupPhase::AfterSceneLoad,
                                [] { ore::AdsStartup::StartComponents(); });
        ore::app::InstallContentSources();
        if (exitCode == 0 && !ore::RunStartup("Scenes/Launch")) exitCode = 1;
        // Taken after RunStartup, so time spent there does not count towards the seconds limit.
        double start = plat::Time::RealtimeExact();
        while (exitCode == 0 && !engine.QuitRequested()) {
            if (!ore::FatalError().empty()) {  // a later start-up step (the asset package) could not go on
                exitCode = 1;
                break;
            }
            // Limits are tested before a step: with 3, frames 0, 1 and 2 are stepped and the loop
            // ends at frames == 3; with 0, none is stepped.
            if (options->frames >= 0 && frames >= options->frames) break;
            // The 1e-9 absorbs rounding in the time difference: a limit of 1 second reached as
            // 0.9999999999 counts as reached.
            if (options->seconds >= 0 && plat::Time::RealtimeExact() - start + 1e-9 >= options->seconds)
                break;
            if (g_stopSignal.exchange(false)) engine.InjectEvent({plat::PlatformEvent::Kind::Quit});
            // The driver gets the 0-based index of the coming frame. After the increment below,
            // frames is a count, so an interval of 30 writes frame_0000030.png once 30 frames have
            // been stepped.
            if (driver) driver->BeforeFrame(engine, frames);
            engine.Step();
            ++frames;
            if (options->screenshotEvery > 0 && !options->screenshotDir.empty() &&
                frames % options->screenshotEvery == 0)
                TakeScreenshot(fmt::format("{}/frame_{:07d}.png", options->screenshotDir, frames));
            if (driver && driver->Done()) break;
        }
        // Draws the state left by the last step without stepping again; a run that has already
        // failed takes no final picture.
        if (exitCode == 0 && !options->screenshot.empty() && !TakeScreenshot(options->screenshot))
            exitCode = 1;
        if (offscreen) {
            // The render loop was given a raw pointer to offscreen, so it must let go before the
            // renderer is destroyed.
            plat::RenderLoop::Install(nullptr);
            offscreen.reset();
        }
        if (!engine.QuitRequested()) {
            // A scripted run that ran out of frames still says goodbye, so stores commit and logs close.
            plat::FrameHooks::NotifyLifecycle(plat::LifecycleEvent::Quit);
        }
        // Runs inside the block because the engine owns the host, and a window's renderer has to
        // be released before its host.
        if (choice.shutdown) choice.shutdown();
        plat::Log::Info("orefall stopped after {} frames", frames);
    }
    // Undoes the set-up in reverse: the binding was installed after the store opened, and the log
    // sink goes last so that messages from closing still reach the file.
    plat::PrefsFrameBinding::Uninstall();
    plat::Prefs::Close();
    plat::Log::RemoveSink(fileSink);
    return exitCode;
}

}  // namespace ore::app
