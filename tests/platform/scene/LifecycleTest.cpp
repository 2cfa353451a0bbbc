// Life cycle of components and objects inside the frame loop.
#include "Probe.hpp"

#include "platform/core/Awaiters.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/core/FrameHooks.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

using namespace plat;
using scenetest::Journal;
using scenetest::Probe;
using Lines = std::vector<std::string>;

namespace {

// The journal is one static vector shared by all tests in the program, so SetUp empties it before
// each test. A test that adds frame hooks puts their ids in hooks_, and TearDown removes them
// while engine_ still exists, because members are destroyed only after TearDown.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    void TearDown() override {
        for (int id : hooks_) FrameHooks::Remove(id);
    }
    // On an active object Awake and OnEnable run inside AddComponent, before the label is set, so
    // these two lines still read "probe.". Only later calls carry the given label, which is why
    // several tests clear the journal after adding their probes.
    Probe* AddProbe(GameObject* g, std::string label) {
        auto* p = g->AddComponent<Probe>();
        p->label = std::move(label);
        return p;
    }
    std::vector<int> hooks_;
    Engine engine_;
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentOnAnActiveObject) {
    GameObject* g = GameObject::Create("A");
    g->AddComponent<Probe>();
    EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivationAndRunsEvenWhenDisabled) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child's own active flag is on, but its parent is off, so it counts as inactive and Awake
    // is held back.
    GameObject* child = GameObject::Create("C", parent);
    Probe* p = child->AddComponent<Probe>();
    // Disabled before it ever woke: the activation below must then bring Awake but hold back
    // OnEnable until the component is enabled.
    p->SetEnabled(false);
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), Lines{"probe.Awake"});
    p->SetEnabled(true);
    EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, OnEnableAndOnDisableFollowActivationOfAnyAncestor) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::Create("Mid", root);
    GameObject* leaf = GameObject::Create("Leaf", mid);
    AddProbe(leaf, "leaf");
    Journal().clear();
    struct Step {
        GameObject* target;
        bool active;
        Lines expected;
        bool leafActive;
    };
    // The rows build on each other: each starts from the flags that the row before left behind.
    // Row three turns the root on while mid is still off, so the leaf hears nothing until row four
    // turns mid on.
    std::vector<Step> steps = {
        {root, false, {"leaf.OnDisable"}, false},
        {mid, false, {}, false},  // already inactive in the hierarchy
        {root, true, {}, false},  // mid still off
        {mid, true, {"leaf.OnEnable"}, true},
        {leaf, false, {"leaf.OnDisable"}, false},
        {leaf, false, {}, false},  // no change, no call
        {leaf, true, {"leaf.OnEnable"}, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Journal().clear();
        steps[i].target->SetActive(steps[i].active);
        EXPECT_EQ(Journal(), steps[i].expected);
        EXPECT_EQ(leaf->activeInHierarchy(), steps[i].leafActive);
        // The leaf's own flag changes only in rows that target it. In the rows for root and mid it
        // is still true, even while the leaf is inactive in the hierarchy.
        EXPECT_EQ(leaf->activeSelf(), steps[i].target == leaf ? steps[i].active : true);
    }
}

TEST_F(LifecycleTest, FrameRunsThePhasesInOrder) {
    GameObject* g = GameObject::Create("A");
    Probe* p = AddProbe(g, "a");
    hooks_.push_back(FrameHooks::AddUpdateTweens([] { Journal().push_back("tweens"); }));
    hooks_.push_back(FrameHooks::AddLateTweens([] { Journal().push_back("lateTweens"); }));
    // No "draw" appears in the expected journal: the headless step does not reach this hook.
    hooks_.push_back(FrameHooks::AddDraw([] { Journal().push_back("draw"); }));
    hooks_.push_back(FrameHooks::AddEndOfFrame([] { Journal().push_back("endOfFrameHook"); }));
    // The filter keeps other life-cycle events out of the journal, which is compared as a whole.
    hooks_.push_back(FrameHooks::AddLifecycleListener([](LifecycleEvent e) {
        if (e == LifecycleEvent::FocusLost) Journal().push_back("focusLost");
    }));
    // The routine first waits for the next frame's turn, which comes after Update, then for the
    // end of the frame, which comes after the late tweens but before the end-of-frame hooks. It
    // captures nothing, so the suspended coroutine does not depend on the lambda object.
    auto routine = [](Probe*) -> Task<> {
        co_await NextFrame();
        Journal().push_back("routine");
        co_await EndOfFrame();
        Journal().push_back("endOfFrameWait");
    };
    p->StartRoutine(routine, p);
    DelayedActions::Run(0, [] { Journal().push_back("delayed"); });
    // Drops the Awake and OnEnable lines that adding the probe wrote, so that the journal holds
    // this one frame only.
    Journal().clear();
    engine_.SetHeadlessStep(0.02);  // exactly one fixed step per frame
    // The event waits in the engine until the next Step, which delivers it before Start and all
    // updates.
    engine_.InjectEvent({PlatformEvent::Kind::FocusLost});
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"focusLost", "a.Start", "a.FixedUpdate", "a.Update", "routine", "delayed",
                                "tweens", "a.LateUpdate", "lateTweens", "endOfFrameWait", "endOfFrameHook"}));
    EXPECT_FALSE(engine_.QuitRequested());
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateOfEveryNewComponent) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    AddProbe(a, "a");
    AddProbe(b, "b");
    Journal().clear();
    engine_.SetHeadlessStep(0.01);  // no fixed step in the first frame
    engine_.Step();
    EXPECT_EQ(Journal(),
              (Lines{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    Journal().clear();
    engine_.Step();
    // The two frames of 0.01 s add up to one fixed step of 0.02 s, so FixedUpdate shows up only
    // now. Start does not come again.
    EXPECT_EQ(Journal(), (Lines{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                "b.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdateFollowsCreationOrderEvenWhenEnabledLater) {
    GameObject* g = GameObject::Create("G");
    Probe* first = AddProbe(g, "first");
    // Disabled after Awake but before its first frame, so "second" starts and updates a frame
    // earlier than "first". The order checked below must still be that of creation.
    first->SetEnabled(false);
    AddProbe(g, "second");
    engine_.Step();
    first->SetEnabled(true);
    engine_.SetHeadlessStep(0.01);
    engine_.Step();  // first starts now
    Journal().clear();
    engine_.Step();
    Lines updates;
    for (auto& l : Journal()) {
        // The dot matters: ".Update" matches neither ".FixedUpdate" nor ".LateUpdate", where
        // another word follows the dot.
        if (l.find(".Update") != std::string::npos) updates.push_back(l);
    }
    EXPECT_EQ(updates, (Lines{"first.Update", "second.Update"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
    GameObject* g = GameObject::Create("G");
    AddProbe(g, "p");
    engine_.SetHeadlessStep(1.0 / 60);
    auto fixedCount = [] {
        int n = 0;
        for (auto& l : Journal()) n += l == "p.FixedUpdate";
        return n;
    };
    Journal().clear();
    engine_.StepFrames(60);
    EXPECT_EQ(fixedCount(), 50);  // one second of 0.02 s steps
    // Each frame now adds 1/30 s of scaled time, so 60 frames make 2 s, or 100 steps of 0.02 s.
    Time::SetTimeScale(2);
    Journal().clear();
    engine_.StepFrames(60);
    EXPECT_EQ(fixedCount(), 100);
    Time::SetTimeScale(1);
    // A stall is clamped to 0.1 s of scaled time: at most five steps.
    engine_.SetHeadlessStep(2.0);
    Journal().clear();
    engine_.Step();
    EXPECT_EQ(fixedCount(), 5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // Only the scaled delta is clamped; the unscaled one reports the whole 2 s.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
}

TEST_F(LifecycleTest, QuitEventEndsTheRunAfterTheFrame) {
    int quits = 0;
    // The listener refers to a local of this test. TearDown removes it after the body returns and
    // before engine_ is destroyed, so no later event can reach the dead variable.
    hooks_.push_back(
        FrameHooks::AddLifecycleListener([&](LifecycleEvent e) { quits += e == LifecycleEvent::Quit; }));
    engine_.InjectEvent({PlatformEvent::Kind::Quit});
    long frames = engine_.Run(100);
    // The frame that receives the event is still counted, and the limit of 100 is never reached.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(engine_.QuitRequested());
}

TEST_F(LifecycleTest, FrameTimeIsConstantWithinAFrameAndCounts) {
    // No step is set here, so the default of 1/60 s applies: 30 frames make 0.5 s.
    engine_.StepFrames(30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5f, 1e-5);
    // Scale 0 freezes the scaled clock at 0.5 s, while the real-time clock goes on to 1.0 s over
    // the next 30 frames. Frames still run.
    Time::SetTimeScale(0);
    engine_.StepFrames(30);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndComponentsAddedDuringUpdateStartNextFrame) {
    struct Adder : Component {
        bool added = false;
        void Update() override {
            // Without this guard another probe would be added in every frame.
            if (added) return;
            added = true;
            auto* p = gameObject()->AddComponent<Probe>();
            p->label = "late";
        }
    };
    GameObject* g = GameObject::Create("G");
    Probe* p = AddProbe(g, "p");
    // Silences the three per-frame calls of this probe, so its lines are only Start and the enable
    // and disable calls.
    p->logFrames = false;
    g->AddComponent<Adder>();
    // The three frames of this test add up to 0.012 s, less than one fixed step of 0.02 s.
    engine_.SetHeadlessStep(0.004);  // no fixed step in these frames
    engine_.Step();
    // Added during Update: awake at once (before its label is set), first Update in the next frame after
    // Start.
    EXPECT_EQ(Journal(),
              (Lines{"probe.Awake", "probe.OnEnable", "p.Start", "probe.Awake", "probe.OnEnable"}));
    Journal().clear();
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
    Journal().clear();
    // Switched off and on between two frames: both probes get OnDisable and OnEnable in the order
    // they were added, and neither starts again.
    g->SetActive(false);
    g->SetActive(true);
    engine_.Step();
    EXPECT_EQ(Journal(), (Lines{"p.OnDisable", "late.OnDisable", "p.OnEnable", "late.OnEnable", "late.Update",
                                "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("update broke"); }
    };
    // Must exist before the step, since the error is logged while the frame runs.
    LogCapture capture;
    GameObject* g = GameObject::Create("Broken");
    g->AddComponent<Thrower>();
    // Created after the throwing object, so its update comes later in the same pass. Its
    // LateUpdate in the journal shows that the exception did not cut off the later phases.
    AddProbe(GameObject::Create("Next"), "next");
    Journal().clear();
    engine_.Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "update broke"));
    // The log must also name the object whose component threw.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Broken"));
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "next.LateUpdate"), Journal().end());
}
