/*
 * Drives a component that forwards frame callbacks to bound contexts, once every few frames and
 * with the time of those frames added up. A recording unit notes each start, update and late
 * update with its frame and time, and the tests compare these records after stepping the engine by
 * fixed 0.02 second frames. Hooks in the unit change the driver in the middle of a frame, which
 * shows when it checks its pause flag and its limit.
 */
#include "framework/core/Updatable.hpp"

#include "framework/core/CoreComponents.hpp"
#include "platform/scene/DocumentLoader.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/arch/EventBus.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace {

using ore::Updatable;

struct Call {
    char kind;  // 's'tart, 'u'pdate, 'l'ate
    int64_t frame;
    float dt;
};

// A world unit as the units bind themselves: a component of the same object.
class Unit : public plat::Component, public Updatable::IUpdatableImpl {
public:
    std::vector<Call> calls;
    // Optional hooks run after the call is recorded, so a hook already sees the current call in
    // the list.
    std::function<void(Unit&)> onUpdate;
    std::function<void(Unit&)> onLate;
    Updatable* driver = nullptr;

    // Start receives no frame time, so its record holds 0.
    void OnStart() override { calls.push_back({'s', plat::Time::frameCount(), 0}); }
    void OnUpdate(float dt) override {
        calls.push_back({'u', plat::Time::frameCount(), dt});
        if (onUpdate) onUpdate(*this);
    }
    void OnLateUpdate(float dt) override {
        calls.push_back({'l', plat::Time::frameCount(), dt});
        if (onLate) onLate(*this);
    }
    std::vector<int64_t> Frames(char kind) const {
        std::vector<int64_t> out;
        for (const auto& c : calls) {
            if (c.kind == kind) out.push_back(c.frame);
        }
        return out;
    }
    std::vector<float> Times(char kind) const {
        std::vector<float> out;
        for (const auto& c : calls) {
            if (c.kind == kind) out.push_back(c.dt);
        }
        return out;
    }
};

class FrameDriver : public ::testing::Test {
protected:
    // The fixed step makes expected times simple multiples: five frames give 0.1 seconds.
    FrameDriver() { engine_.SetHeadlessStep(0.02); }
    ~FrameDriver() override {
        // The time scale and the event bus are shared by all tests and must not leak from one to
        // the next.
        plat::Time::SetTimeScale(1.0f);
        plat::EventBus::ResetForTests();
    }
    // A unit bound to its driver, the way the units do it in their own creation step.
    Unit& MakeUnit(int limit = 1, bool paused = false) {
        auto* go = plat::GameObject::Create("Mineral");
        auto* driver = go->AddComponent<Updatable>();
        // The limit and the pause flag are set before any frame runs, so the very first frame
        // already respects them.
        driver->UpdateLmt = limit;
        if (paused) driver->Pause();
        auto* unit = go->AddComponent<Unit>();
        unit->driver = driver;
        driver->BindContext(unit);
        return *unit;
    }
    plat::Engine engine_;
};

void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
    // Stops here on a length mismatch, before the loop could index past the end of the shorter
    // list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
}

TEST_F(FrameDriver, EveryFifthFrameWithTheTimeOfFiveFrames) {
    Unit& unit = MakeUnit(5);
    // The count names the last finished frame, so the first one the driver takes part in is one
    // later. Start falls on that frame, and the fifth frame, first + 4, brings the first update.
    const int64_t first = plat::Time::frameCount() + 1;
    engine_.StepFrames(15);
    EXPECT_EQ(unit.Frames('s'), std::vector<int64_t>{first});
    EXPECT_EQ(unit.Frames('u'), (std::vector<int64_t>{first + 4, first + 9, first + 14}));
    // Late updates are held back by the same count, so they share the frames and the times of the
    // updates.
    EXPECT_EQ(unit.Frames('l'), unit.Frames('u'));
    ExpectTimes(unit.Times('u'), {0.1f, 0.1f, 0.1f});
    ExpectTimes(unit.Times('l'), {0.1f, 0.1f, 0.1f});
    // Start first, then update before late update within a frame.
    EXPECT_EQ(unit.calls[0].kind, 's');
    EXPECT_EQ(unit.calls[1].kind, 'u');
    EXPECT_EQ(unit.calls[2].kind, 'l');
}

TEST_F(FrameDriver, TimeScaleAndTheFrameClockScale) {
    Unit& unit = MakeUnit(1);
    unit.driver->TimeScale = 2.0f;
    engine_.StepFrames(3);
    // Both scales multiply: 0.02 * 2 gives 0.04 here, and with the frame clock at 0.5 below, 0.02
    // * 0.5 * 2 gives 0.02.
    ExpectTimes(unit.Times('u'), {0.04f, 0.04f, 0.04f});
    ExpectTimes(unit.Times('l'), {0.04f, 0.04f, 0.04f});
    // The accumulator takes the scaled frame time.
    plat::Time::SetTimeScale(0.5f);
    unit.calls.clear();
    engine_.StepFrames(1);
    ExpectTimes(unit.Times('u'), {0.02f});
}

TEST_F(FrameDriver, PausedBeforeTheFirstFrameNeverStarts) {
    Unit& unit = MakeUnit(1, true);
    engine_.StepFrames(3);
    EXPECT_TRUE(unit.calls.empty());
    unit.driver->Resume();
    engine_.StepFrames(2);
    // Start belongs to the first frame and is not made up for after Resume, so a context must cope
    // with updates that no start preceded.
    EXPECT_TRUE(unit.Frames('s').empty());
    EXPECT_EQ(unit.Frames('u').size(), 2u);
    ExpectTimes(unit.Times('u'), {0.02f, 0.02f});  // frames spent paused add no time
}

TEST_F(FrameDriver, PauseFreezesTheCountAndTime) {
    Unit& unit = MakeUnit(3);
    engine_.StepFrames(2);
    unit.driver->Pause();
    engine_.StepFrames(10);
    unit.driver->Resume();
    EXPECT_TRUE(unit.Frames('u').empty());
    engine_.StepFrames(1);
    // Two frames counted before the pause and one after it reach the limit of 3. The ten paused
    // frames add nothing, so the time is 3 * 0.02 = 0.06.
    ExpectTimes(unit.Times('u'), {0.06f});
}

TEST_F(FrameDriver, RaisingTheLimitInLateUpdateSkipsTheReset) {
    Unit& unit = MakeUnit(2);
    unit.onLate = [](Unit& u) {
        // The limit is compared again after the late update. With the count at 2 and the limit now
        // 4, the reset does not happen, and frame 4 reports all 0.08 seconds since the beginning.
        if (u.driver->UpdateLmt == 2) u.driver->UpdateLmt = 4;
    };
    engine_.StepFrames(4);
    // Frame 2 notifies with 2 frames; the count then carries on to 4 without a reset.
    ExpectTimes(unit.Times('u'), {0.04f, 0.08f});
    ExpectTimes(unit.Times('l'), {0.04f, 0.08f});
}

TEST_F(FrameDriver, PausingInUpdateSkipsThatLateUpdateAndReset) {
    Unit& unit = MakeUnit(2);
    unit.onUpdate = [](Unit& u) {
        // The current call is already recorded, so the size is 1 during the first update and the
        // pause happens just once.
        if (u.Frames('u').size() == 1) u.driver->Pause();
    };
    engine_.StepFrames(3);
    ExpectTimes(unit.Times('u'), {0.04f});
    // The pause takes effect within the frame, so an update need not be followed by its late
    // update.
    EXPECT_TRUE(unit.Frames('l').empty());
    unit.driver->Resume();
    engine_.StepFrames(1);
    // The count was not reset: the next update notifies at once with everything accumulated.
    ExpectTimes(unit.Times('u'), {0.04f, 0.06f});
    ExpectTimes(unit.Times('l'), {0.06f});
}

TEST_F(FrameDriver, ChangeMessageWhileAlive) {
    Unit& unit = MakeUnit(1);
    engine_.StepFrames(1);
    EXPECT_EQ(plat::EventBus::HandlerCount<Updatable::UpdateChangedMsg>(), 1u);
    plat::EventBus::Send(Updatable::UpdateChangedMsg{true, 3.0f});
    EXPECT_TRUE(unit.driver->IsPaused());
    EXPECT_EQ(unit.driver->TimeScale, 3.0f);
    // A message built with its defaults resumes the driver and returns its scale to 1, as the
    // plain 0.02 below shows.
    plat::EventBus::Send(Updatable::UpdateChangedMsg{});
    EXPECT_FALSE(unit.driver->IsPaused());
    unit.calls.clear();
    engine_.StepFrames(1);
    ExpectTimes(unit.Times('u'), {0.02f});

    plat::Object::Destroy(unit.gameObject());
    // Destruction completes at the end of the frame, so one step is needed before the subscription
    // is gone.
    engine_.StepFrames(1);
    EXPECT_EQ(plat::EventBus::HandlerCount<Updatable::UpdateChangedMsg>(), 0u);
}

TEST_F(FrameDriver, BindingTwiceCallsTwiceAndDeadContextsAreSkipped) {
    Unit& unit = MakeUnit(1);
    // Contexts are not checked for duplicates, so a second binding doubles every callback, start
    // included.
    unit.driver->BindContext(&unit);
    engine_.StepFrames(1);
    EXPECT_EQ(unit.Frames('s').size(), 2u);
    EXPECT_EQ(unit.Frames('u').size(), 2u);

    // A context on another object that dies first is no longer called.
    auto* other = plat::GameObject::Create("Other")->AddComponent<Unit>();
    unit.driver->BindContext(other);
    engine_.StepFrames(1);
    EXPECT_EQ(other->Frames('u').size(), 1u);
    plat::Object::Destroy(other->gameObject());
    engine_.StepFrames(2);
    // Two calls per frame over four frames make 8. The dead context is passed over without
    // disturbing those that remain.
    EXPECT_EQ(unit.Frames('u').size(), 2u + 2u + 4u);
}

TEST_F(FrameDriver, TemplatesCarryTheLimitAndScale) {
    // The component types have to be registered before the loader can find Updatable by its name.
    ore::RegisterCoreComponents();
    const auto tmpl = plat::DocumentLoader::BuildTemplate(
        nlohmann::json::parse(
            R"({"name": "Stone", "components": [{"$type": "Updatable", "UpdateLmt": 5, "TimeScale": 0.5}]})"),
        "Stone");
    auto* driver = tmpl->GetComponent<Updatable>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->UpdateLmt, 5);
    EXPECT_EQ(driver->TimeScale, 0.5f);
}

TEST_F(FrameDriver, SetUpdateCnt) {
    Unit& unit = MakeUnit(1);
    unit.driver->SetUpdateCnt(3);
    EXPECT_EQ(unit.driver->UpdateLmt, 3);
    engine_.StepFrames(6);
    // Six frames at a limit of 3 give updates on the third and the sixth.
    EXPECT_EQ(unit.Frames('u').size(), 2u);
}

}  // namespace
