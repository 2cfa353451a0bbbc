// Tweens on the frame clock: frame-exact timing of tweeners, delays, loops and sequences; every way a tween
// ends and which callbacks each runs; targets removed mid-flight; eases, curves, update modes and time scale.
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace plat;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::ResetForTests(); }
    void TearDown() override { Tweens::ResetForTests(); }

    Transform* Make(const char* name = "Unit") { return GameObject::Create(name)->transform(); }
    // Frames run so far in this test.
    int Frame() const { return int(Time::frameCount()); }

    Engine engine_;
    std::vector<std::string> log_;
};

// Something with an alpha, and something with a colour, for fades.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};
class Group : public Component {
public:
    float alpha = 1;
};
class Sprite : public Component {
public:
    Tint color;
};

TEST_F(TweenTest, ATweenRunsFrameByFrameAndEndsExactlyOnItsLastFrame) {
    Transform* t = Make();
    int completedAt = -1;
    auto tw = Tweens::Move(t, {60, 0, 0}, 1);
    tw->SetEase(Ease::Linear).OnComplete([&] { completedAt = Frame(); }).OnKill([&] {
        log_.push_back("kill");
    });
    EXPECT_EQ(t->position().x, 0);
    for (int k = 1; k <= 59; ++k) {
        engine_.Step();
        ASSERT_NEAR(t->position().x, float(k), 1e-3) << "frame " << k;
    }
    EXPECT_TRUE(tw->IsActive());
    engine_.Step();
    EXPECT_EQ(t->position().x, 60);  // exactly the end value
    EXPECT_EQ(completedAt, 60);
    EXPECT_EQ(log_, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(tw->IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A component that starts a tween in its Update, and one that reads a value in Update and LateUpdate.
class Starter : public Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};
class Reader : public Component {
public:
    Transform* watched = nullptr;
    std::vector<float> update, late;

protected:
    void Update() override { update.push_back(watched->position().x); }
    void LateUpdate() override { late.push_back(watched->position().x); }
};

TEST_F(TweenTest, MadeInAFrameItFirstMovesInTheNextAndUpdateModesKeepTheirPhase) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    auto* readA = GameObject::Create("ReadA")->AddComponent<Reader>();
    auto* readB = GameObject::Create("ReadB")->AddComponent<Reader>();
    readA->watched = a;
    readB->watched = b;
    int endA = -1, endB = -1;
    starter->action = [&] {
        Tweens::Move(a, {6, 0, 0}, 0.1f)->SetEase(Ease::Linear).OnComplete([&] { endA = Frame(); });
        Tweens::Move(b, {6, 0, 0}, 0.1f)->SetEase(Ease::Linear).SetUpdate(TweenUpdate::Late).OnComplete([&] {
            endB = Frame();
        });
    };
    engine_.StepFrames(8);
    // Made in frame 1's Update: nothing moves in frame 1; six frames of 1/60 s later, frame 7, it ends.
    EXPECT_EQ(endA, 7);
    EXPECT_EQ(endB, 7);
    // The update-mode tween has moved before LateUpdate of the same frame; the late one only after it.
    const std::vector<float> aUpdate{0, 0, 1, 2, 3, 4, 5, 6}, aLate{0, 1, 2, 3, 4, 5, 6, 6};
    const std::vector<float> bLate{0, 0, 1, 2, 3, 4, 5, 6};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(readA->update[i], aUpdate[i], 1e-4) << i;
        EXPECT_NEAR(readA->late[i], aLate[i], 1e-4) << i;
        EXPECT_NEAR(readB->late[i], bLate[i], 1e-4) << i;
    }
}

TEST_F(TweenTest, EveryWayATweenEndsRunsTheRightCallbacks) {
    enum class End {
        Natural,
        Complete,
        KillComplete,
        KillOnly,
        KillTargetComplete,
        KillTargetOnly,
        TargetRemoved
    };
    struct Case {
        const char* name;
        End how;
        bool completes;
        float finalX;  // -1: the target is gone
    };
    const std::vector<Case> cases = {
        {"reaches its end", End::Natural, true, 10},
        {"Complete", End::Complete, true, 10},
        {"Kill(true)", End::KillComplete, true, 10},
        {"Kill(false) stops where it is", End::KillOnly, false, 5},
        {"Kill(target, true)", End::KillTargetComplete, true, 10},
        {"Kill(target, false)", End::KillTargetOnly, false, 5},
        {"target removed: bookkeeping still runs", End::TargetRemoved, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        Transform* t = Make();
        auto tw = Tweens::Move(t, {10, 0, 0}, 1);
        tw->SetEase(Ease::Linear).OnComplete([&] { log_.push_back("complete"); }).OnKill([&] {
            log_.push_back("kill");
        });
        engine_.StepFrames(30);  // half way: x = 5
        ASSERT_NEAR(t->position().x, 5, 1e-3);
        switch (c.how) {
            case End::Natural:
                engine_.StepFrames(30);
                break;
            case End::Complete:
                tw->Complete();
                break;
            case End::KillComplete:
                tw->Kill(true);
                break;
            case End::KillOnly:
                tw->Kill(false);
                break;
            case End::KillTargetComplete:
                EXPECT_EQ(Tweens::Kill(t, true), 1);
                break;
            case End::KillTargetOnly:
                EXPECT_EQ(Tweens::Kill(t, false), 1);
                break;
            case End::TargetRemoved:
                Object::Destroy(t->gameObject());
                break;
        }
        engine_.Step();  // removal at the end of this frame; the tween notices in the next one
        engine_.Step();
        std::vector<std::string> expected =
            c.completes ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(log_, expected);
        EXPECT_FALSE(tw->IsActive());
        EXPECT_EQ(tw->IsComplete(), c.completes);
        if (c.finalX >= 0) {
            EXPECT_NEAR(t->position().x, c.finalX, 1e-3);
            Object::DestroyImmediate(t->gameObject());
        }
        // Ending twice runs nothing more.
        tw->Kill(true);
        EXPECT_EQ(log_, expected);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ARemovedTargetIsNeverTouchedAndTheSequenceStillRunsItsBookkeeping) {
    Transform* body = Make("Body");
    Transform* other = Make("Other");
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::Move(body, {10, 0, 0}, 0.5f))
        .Join(Tweens::Scale(other, 2, 0.5f))
        .AppendCallback([&] { log_.push_back("landed " + std::to_string(Frame())); })
        .AppendInterval(0.5f);
    seq->OnComplete([&] { log_.push_back("complete " + std::to_string(Frame())); });
    engine_.StepFrames(10);
    Object::Destroy(body->gameObject());
    engine_.StepFrames(50);
    // The body's move ends quietly; the other tween and the timeline go on.
    EXPECT_NEAR(other->localScale().x, 2, 1e-4);
    EXPECT_EQ(log_, (std::vector<std::string>{"landed 30", "complete 60"}));

    // A sequence whose own target goes ends at once, running the callbacks it had left.
    log_.clear();
    Transform* unit = Make("Unit");
    auto s2 = Tweens::NewSequence();
    s2->Append(Tweens::Move(unit, {1, 0, 0}, 1)).AppendCallback([&] { log_.push_back("paid"); });
    s2->SetTarget(unit->gameObject()).OnComplete([&] {
        log_.push_back("complete " + std::to_string(Frame()));
    });
    engine_.StepFrames(5);
    Object::Destroy(unit->gameObject());
    engine_.StepFrames(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"paid", "complete 67"}));
    EXPECT_FALSE(s2->IsActive());
}

TEST_F(TweenTest, SequencesPlaceAppendJoinInsertIntervalsAndCallbacksOnFrames) {
    Transform* t = Make();
    auto at = [&](const std::string& what) {
        return [this, what] { log_.push_back(what + "@" + std::to_string(Frame())); };
    };
    auto seq = Tweens::NewSequence();
    seq->Append(
           Tweens::Move(t, {30, 0, 0}, 0.5f)->SetEase(Ease::Linear).OnComplete(at("move")).shared_from_this())
        .Join(Tweens::Scale(t, 3, 0.25f)->SetEase(Ease::Linear).OnComplete(at("scale")).shared_from_this())
        .AppendInterval(0.25f)
        .AppendCallback(at("callback"))
        .Append(Tweens::LocalMoveY(t, 6, 0.25f)->SetEase(Ease::Linear).SetDelay(0.1f).shared_from_this())
        .InsertCallback(0.1f, at("inserted"));
    seq->OnComplete(at("sequence"));
    EXPECT_FLOAT_EQ(seq->Duration(), 1.1f);
    engine_.StepFrames(15);
    EXPECT_NEAR(t->position().x, 15, 1e-3);
    EXPECT_NEAR(t->localScale().x, 3, 1e-4);  // the joined scale ended at frame 15
    engine_.StepFrames(36);
    EXPECT_NEAR(t->position().y, 0, 1e-5);  // the last move waits out its own delay (0.75 + 0.1 s)
    engine_.StepFrames(15);
    EXPECT_NEAR(t->position().y, 6, 1e-4);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"inserted@6", "scale@15", "move@30", "callback@45", "sequence@66"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // An empty sequence with one interval: its completion after the interval (a timed close).
    log_.clear();
    Tweens::NewSequence()->AppendInterval(2).OnComplete(at("closed"));
    int start = Frame();
    engine_.StepFrames(121);
    EXPECT_EQ(log_, std::vector<std::string>{"closed@" + std::to_string(start + 120)});

    // Set-up mistakes are caught.
    auto s = Tweens::NewSequence();
    auto inner = Tweens::Move(t, {0, 0, 0}, 1);
    s->Append(inner);
    EXPECT_THROW(Tweens::NewSequence()->Append(inner), std::logic_error);
    EXPECT_THROW(inner->Kill(), std::logic_error);
    EXPECT_THROW(s->Append(Tweens::Move(t, {}, 1)->SetLoops(-1).shared_from_this()), std::logic_error);
    engine_.Step();
    EXPECT_THROW(s->AppendInterval(1), std::logic_error);
}

TEST_F(TweenTest, DelaysLoopsAndTimeScale) {
    Transform* t = Make();
    auto tw = Tweens::Move(t, {6, 0, 0}, 0.1f);
    tw->SetEase(Ease::Linear).SetDelay(0.05f).SetLoops(3, LoopType::Yoyo);
    engine_.StepFrames(3);
    EXPECT_EQ(t->position().x, 0);  // still waiting
    engine_.StepFrames(6);
    EXPECT_NEAR(t->position().x, 6, 1e-4);  // first loop out
    engine_.StepFrames(3);
    EXPECT_NEAR(t->position().x, 3, 1e-4);  // second loop on its way back
    engine_.StepFrames(3);
    EXPECT_NEAR(t->position().x, 0, 1e-4);
    engine_.StepFrames(6);
    EXPECT_NEAR(t->position().x, 6, 1e-4);
    EXPECT_FALSE(tw->IsActive());

    // Time scale 0 holds scaled tweens; an unscaled one runs on.
    Transform* u = Make();
    Time::SetTimeScale(0);
    auto scaled = Tweens::Move(t, {0, 0, 0}, 0.1f);
    auto real = Tweens::Move(u, {6, 0, 0}, 0.1f);
    real->SetEase(Ease::Linear).SetUpdate(TweenUpdate::Normal, true);
    engine_.StepFrames(3);
    EXPECT_NEAR(t->position().x, 6, 1e-4);
    EXPECT_NEAR(u->position().x, 3, 1e-4);
    Time::SetTimeScale(1);

    // Infinite loops run until killed; Complete ends the loop in progress.
    Transform* w = Make();
    auto forever = Tweens::Move(w, {6, 0, 0}, 0.1f);
    forever->SetEase(Ease::Linear).SetLoops(-1);
    engine_.StepFrames(62);
    EXPECT_TRUE(forever->IsActive());
    EXPECT_NEAR(w->position().x, 2, 1e-3);
    forever->Complete();
    EXPECT_NEAR(w->position().x, 6, 1e-4);
    EXPECT_TRUE(forever->IsComplete());

    // Pause holds the clock.
    Transform* p = Make();
    auto paused = Tweens::Move(p, {6, 0, 0}, 0.1f);
    paused->SetEase(Ease::Linear);
    engine_.StepFrames(2);
    paused->Pause();
    engine_.StepFrames(5);
    EXPECT_NEAR(p->position().x, 2, 1e-4);
    paused->Play();
    engine_.StepFrames(4);
    EXPECT_NEAR(p->position().x, 6, 1e-4);
}

TEST_F(TweenTest, EasesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},      {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4) << int(c.ease) << " at " << c.t;
    }
    for (int e = 0; e <= int(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(Ease(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(EaseValue(Ease(e), 1), 1, 1e-6) << e;
        EXPECT_NEAR(EaseValue(Ease(e), -3), 0, 1e-6) << e;  // clamped
    }

    // The default ease, OutQuad, frame by frame: three quarters of the way at half time.
    Transform* t = Make();
    Tweens::Move(t, {4, 0, 0}, 0.5f);
    engine_.StepFrames(15);
    EXPECT_NEAR(t->position().x, 3, 1e-3);

    // A curve as the ease: up to 1 by a quarter of the time, then resting.
    Transform* u = Make();
    Tweens::Move(u, {8, 0, 0}, 1)->SetEase(Curve({{0, 0, 4, 4}, {0.25f, 1, 0, 0}, {1, 1, 0, 0}}));
    engine_.StepFrames(15);
    EXPECT_NEAR(u->position().x, 8, 1e-3);
    engine_.StepFrames(15);
    EXPECT_NEAR(u->position().x, 8, 1e-3);
}

TEST_F(TweenTest, NumberTweensFadesPunchesRotationsAndPaths) {
    // A float through getter and setter, late mode, curve-eased, with no target: a count-up.
    float shown = -1;
    float source = 100;
    auto roll = Tweens::To([&] { return source; }, [&](float v) { shown = v; }, 200, 1);
    roll->SetEase(Curve::Linear(0, 0, 1, 1)).SetUpdate(TweenUpdate::Late);
    EXPECT_FALSE(roll->HasTarget());
    engine_.StepFrames(30);
    EXPECT_NEAR(shown, 150, 1e-2);

    // Fades of an alpha member and of a colour's alpha; Kill by target stops only the targeted one.
    auto* group = GameObject::Create("G")->AddComponent<Group>();
    auto* sprite = GameObject::Create("S")->AddComponent<Sprite>();
    Tweens::Fade(group, 0, 0.5f)->SetEase(Ease::Linear);
    Tweens::Fade(sprite, 0.5f, 0.5f)->SetEase(Ease::Linear);
    engine_.StepFrames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-4);
    EXPECT_TRUE(Tweens::IsTweening(group));
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FALSE(Tweens::IsTweening(group));
    EXPECT_TRUE(roll->IsActive());  // untargeted tweens are not anyone's
    engine_.StepFrames(15);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);

    // A punch swings out, back past the start, and ends exactly at the start.
    Transform* label = Make();
    label->SetLocalScale({1, 1, 1});
    auto punch = Tweens::PunchScale(label, {0.15f, 0.15f, 0.15f}, 0.3f, 2, 1);
    EXPECT_TRUE(Tweens::IsTweening(label));
    float high = 1, low = 1;
    for (int i = 0; i < 18; ++i) {
        engine_.Step();
        high = std::max(high, label->localScale().x);
        low = std::min(low, label->localScale().x);
    }
    EXPECT_GT(high, 1.05f);
    EXPECT_LT(high, 1.15f);
    EXPECT_LT(low, 0.99f);
    EXPECT_EQ(label->localScale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(punch->IsActive());

    // Added rotations count whole turns: 720 + 45 degrees about z rest at 45.
    Transform* wheel = Make();
    auto spin = Tweens::NewSequence();
    spin->Append(Tweens::LocalRotate(wheel, {0, 0, 720}, 0.5f, RotateMode::Add)
                     ->SetEase(Ease::InCubic)
                     .shared_from_this())
        .Append(Tweens::LocalRotate(wheel, {0, 0, 45}, 0.5f, RotateMode::Add)
                    ->SetEase(Ease::OutCubic)
                    .shared_from_this());
    engine_.StepFrames(60);
    EXPECT_NEAR(wheel->localEulerAngles().z, 45, 1e-2);
    // Fast mode turns the short way to the angles.
    Tweens::Rotate(wheel, {0, 0, 0}, 0.2f)->SetEase(Ease::Linear);
    engine_.StepFrames(6);
    EXPECT_NEAR(wheel->localEulerAngles().z, 22.5f, 1e-2);

    // A path of straight segments at even speed; a repeated first point (the start itself) is harmless.
    Transform* barrel = Make();
    Tweens::Path(barrel, {{0, 0, 0}, {3, 0, 0}, {3, 0, 1}}, 1)->SetEase(Ease::Linear);
    engine_.StepFrames(30);
    EXPECT_NEAR(barrel->position().x, 2, 1e-3);
    engine_.StepFrames(20);
    EXPECT_NEAR(barrel->position().x, 3, 1e-3);
    EXPECT_NEAR(barrel->position().z, 1.0f / 3, 1e-3);
    engine_.StepFrames(10);
    EXPECT_EQ(barrel->position(), glm::vec3(3, 0, 1));
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    Transform* t = Make();
    TweenPtr second;
    auto first = Tweens::Move(t, {1, 0, 0}, 0.1f);
    first->OnComplete([&] {
        second = Tweens::Move(t, {0, 0, 0}, 0.1f);
        Tweens::Kill(t);  // the new one is a root tween of t already
    });
    engine_.StepFrames(6);
    EXPECT_FALSE(first->IsActive());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->IsActive());
    EXPECT_NEAR(t->position().x, 1, 1e-4);

    auto seq = Tweens::NewSequence();
    seq->AppendCallback([&] { seq->Kill(); }).AppendCallback([&] { log_.push_back("never"); });
    engine_.Step();
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(seq->IsActive());
}

TEST(TweenEngineTest, TweensOfATornDownEngineNeverRunInTheNextOne) {
    int calls = 0;
    {
        Engine first;
        Tweens::To([] { return 0.0f; }, [&](float) { ++calls; }, 1, 10)->OnKill([&] { ++calls; });
        first.StepFrames(5);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    calls = 0;
    Engine second;
    second.StepFrames(20);  // the old tween, had it been kept, would run here: frames count from 0 again
    EXPECT_EQ(calls, 0);
}

}  // namespace
