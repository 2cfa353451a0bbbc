#pragma once
// The program's start-up points, at which modules hook their one-time initialisation:
//   AfterCodeLoad   - once the engine exists, before the first scene (objects made here go into the empty
//                     start-up scene and are lost at the first load unless kept across scene loads);
//   BeforeSceneLoad - just before the first scene loads;
//   AfterSceneLoad  - after the first scene has loaded and its objects are awake.
// Each phase completes before the next begins; hooks of one phase run in registration order and must not rely
// on one another. An exception from a hook is logged and start-up goes on. Main thread only.
#include <functional>
#include <string_view>

namespace plat {

enum class StartupPhase { AfterCodeLoad, BeforeSceneLoad, AfterSceneLoad };

class Startup {
public:
    static int Register(StartupPhase phase, std::function<void()> hook);
    static void Remove(int id);
    static void Run(StartupPhase phase);
    // The three phases around a single-mode load of `firstScene` (no load when empty). Needs an Engine.
    static void RunAll(std::string_view firstScene);
    static void ResetForTests();
};

}  // namespace plat
