// Start-up phases around the first scene load.
#include "MemoryDocuments.hpp"
#include "Probe.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/scene/Startup.hpp"

#include <gtest/gtest.h>

using namespace plat;
using scenetest::Journal;
using Lines = std::vector<std::string>;

TEST(Startup, PhasesRunInOrderAroundTheFirstSceneLoad) {
    Engine engine;
    // Resetting here and at the end keeps the hooks of this test apart from those of others.
    Startup::ResetForTests();
    Journal().clear();
    ComponentRegistry::Register<scenetest::Probe>("Probe");
    auto docs = std::make_shared<scenetest::MemoryDocuments>();
    docs->docs["Scenes/Launch"] = nlohmann::json::parse(
        R"({"$type":"Scene","objects":[{"name":"Camera","components":[{"$type":"Probe","label":"camera"}]}]})");
    SceneManager::SetDocumentSource(docs);
    // The hooks are registered in the reverse order of their phases, so the expected journal can
    // only come from the phases and not from the order of registration.
    Startup::Register(StartupPhase::AfterSceneLoad, [] {
        // Looks the camera up by name to show that the scene's objects exist by the time this
        // phase runs.
        Journal().push_back(GameObject::Find("Camera") ? "after: camera awake" : "after: no camera");
    });
    Startup::Register(StartupPhase::BeforeSceneLoad, [] { Journal().push_back("before"); });
    Startup::Register(StartupPhase::AfterCodeLoad, [] { Journal().push_back("code"); });
    // A hook that throws must be logged without stopping the start-up: the later phases and the
    // scene load still follow.
    Startup::Register(StartupPhase::AfterCodeLoad, [] { throw std::runtime_error("hook failed"); });
    int removed = Startup::Register(StartupPhase::AfterCodeLoad, [] { Journal().push_back("removed"); });
    Startup::Remove(removed);
    LogCapture capture;
    Startup::RunAll("Scenes/Launch");
    // "removed" is missing because its hook was taken out by id before the run.
    EXPECT_EQ(Journal(), (Lines{"code", "before", "camera.Awake", "camera.OnEnable", "after: camera awake"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "hook failed"));
    Startup::ResetForTests();
}
