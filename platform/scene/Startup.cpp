/*
 * Stores start-up hooks in one shared list and runs those of a given phase in registration order.
 * RunAll places the first scene's load between the second and third phases.
 */
#include "platform/scene/Startup.hpp"

#include "platform/core/Guarded.hpp"
#include "platform/scene/SceneManager.hpp"

#include <algorithm>
#include <string>
#include <vector>
#include "platform/core/TestResets.hpp"

namespace plat {
namespace {

struct Hook {
    int id;
    StartupPhase phase;
    std::function<void()> fn;
};

struct Hooks {
    int nextId = 1;
    std::vector<Hook> list;
};

Hooks& H() {
    // Built on first use, so static initialisers elsewhere can register hooks whatever their
    // order.
    static Hooks h;
    return h;
}

}  // namespace

int Startup::Register(StartupPhase phase, std::function<void()> hook) {
    int id = H().nextId++;
    H().list.push_back({id, phase, std::move(hook)});
    return id;
}

void Startup::Remove(int id) {
    auto& l = H().list;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Hook& h) { return h.id == id; }), l.end());
}

void Startup::Run(StartupPhase phase) {
    // Hooks run from a copy because they may call Register or Remove. One added to the running
    // phase waits for a later Run; one removed meanwhile still runs.
    std::vector<Hook> snapshot;
    for (auto& h : H().list) {
        if (h.phase == phase) snapshot.push_back(h);
    }
    for (auto& h : snapshot) RunGuarded("start-up hook", h.fn);
}

void Startup::RunAll(std::string_view firstScene) {
    Run(StartupPhase::AfterCodeLoad);
    Run(StartupPhase::BeforeSceneLoad);
    // This call is not guarded: a DocumentError leaves RunAll before the last phase.
    if (!firstScene.empty()) SceneManager::LoadScene(firstScene, LoadSceneMode::Single);
    Run(StartupPhase::AfterSceneLoad);
}

void Startup::ResetForTests() {
    H() = Hooks{};
}

}  // namespace plat

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::Startup::ResetForTests);
}  // namespace
