// Flying rewards over the seeded generator: the launch fan, one arrival report per icon, the completion when
// the last-spawned icon lands, overlapping bursts sharing the pool, and bursts that cannot fly completing at
// once.
#include "platform/core/Random.hpp"
#include "tests/ui/ScreensFixture.hpp"
#include "ui/fly/ParticleFlyEffect.hpp"

#include <cmath>
#include <numbers>

namespace ore {
namespace {

// Builds a small layer with a canvas, a coin template and an effect, then drives the effect
// through Play and stepped time. Play puts icons into ActiveParticles(), each landing raises
// OnParticleCompleteEvt and hands the icon back to the pool, and the callback given to Play runs
// once per burst. Tests that compare launch values seed the shared random generator before Play.
// The last test needs no layer and calls the pool, the easing curves and the launch formula
// directly.
class FlyRewardsTest : public test::ScreensTest {
public:
    ParticleFlyEffect* Effect(int poolSize = 4, bool withTemplate = true) {
        plat::GameObject* layer = plat::GameObject::CreateUI("UIFXView", canvas_->gameObject());
        plat::GameObject* canvasRect = plat::GameObject::CreateUI("Canvas", layer);
        plat::GameObject* icon = plat::GameObject::CreateUI("Coin", layer);
        icon->AddComponent<plat::Image>()->spriteName =
            "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png/Icon_1_Gold";
        icon->AddComponent<FlyParticle>();
        icon->SetActive(false);
        plat::GameObject* fx = plat::GameObject::CreateUI("CoinsFlyEffect", layer);
        // The effect stays inactive until its template, canvas and pool size are set, so whatever
        // it does on waking sees the finished configuration.
        fx->SetActive(false);
        auto* e = fx->AddComponent<ParticleFlyEffect>();
        if (withTemplate) e->particleTemplate = icon;
        e->canvasRect = canvasRect->rectTransform();
        e->poolSize = poolSize;
        e->moveCurve = {{0, 0}, {1, 1}};
        fx->SetActive(true);
        return e;
    }
    // Inverts the launch formula, which measures degrees from straight down: (0, -1) gives 0, (1,
    // 0) gives 90 and (0, 1) gives atan2(0, -1) = 180. A fan of 120 to 180 thus runs from up and
    // right to straight up.
    static float AngleOf(glm::vec2 v) { return std::atan2(v.x, -v.y) * 180 / std::numbers::pi_v<float>; }
};

TEST_F(FlyRewardsTest, IconsLeaveInTheFanAndEachArrivalIsReportedOnce) {
    plat::Random::Seed(7);
    ParticleFlyEffect* fx = Effect();
    fx->spawnInterval = 0;
    fx->randomDelayOffset = 0;  // every icon leaves at once
    int arrivals = 0, completions = 0;
    fx->OnParticleCompleteEvt.AddListener([&](glm::vec3) { ++arrivals; });
    fx->Play({0, 0, 0}, {300, 800, 0}, false, [&] { ++completions; });
    ASSERT_EQ(fx->ActiveParticles().size(), 10u);
    for (const auto& icon : fx->ActiveParticles()) {
        const glm::vec2 v = icon->initialVelocity;
        const float angle = AngleOf(v);
        EXPECT_GE(angle, 120 - 1e-3f);
        EXPECT_LE(angle, 180 + 1e-3f);
        // Steeper icons are faster: 200 at the low-angle edge, 500 at the high one.
        EXPECT_NEAR(glm::length(v), 200 + 300 * (angle - 120) / 60, 0.05f);
        EXPECT_LE(glm::length(icon->startPosition), 1.0f + 1e-4f);  // the spread offset of the unit disc
    }
    StepSeconds(1.0f);
    EXPECT_EQ(arrivals, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(arrivals, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fx->ActiveParticles().empty());
    EXPECT_EQ(fx->Pool()->CountInactive(), 10);  // grown past its 4 on demand, kept afterwards
    StepSeconds(1);
    EXPECT_EQ(arrivals, 10);  // reported once each
}

TEST_F(FlyRewardsTest, TheSameSeedFliesTheSameBurst) {
    std::vector<glm::vec2> runs[2];
    for (auto& run : runs) {
        plat::Random::Seed(99);
        ParticleFlyEffect* fx = Effect();
        fx->spawnInterval = 0;
        fx->randomDelayOffset = 0;
        fx->Play({0, 0, 0}, {0, 500, 0}, false, nullptr);
        for (const auto& icon : fx->ActiveParticles()) run.push_back(icon->initialVelocity);
        // The parent is the layer, so the canvas, template and effect all go with it before the
        // next run builds its own.
        plat::Object::Destroy(fx->gameObject()->parent());
        Step();
    }
    // Exact equality without a tolerance: the same seed must give the same draws in the same
    // order.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(FlyRewardsTest, SpawnsSpreadOverTimeAndOverlappingBurstsEachCompleteOnce) {
    plat::Random::Seed(3);
    ParticleFlyEffect* fx = Effect(4);
    int arrivals = 0;
    std::vector<std::string> done;
    fx->OnParticleCompleteEvt.AddListener([&](glm::vec3) { ++arrivals; });
    fx->Play({0, 0, 0}, {300, 800, 0}, false, [&] { done.push_back("first"); });
    EXPECT_EQ(fx->ActiveParticles().size(), 1u);  // the first icon leaves at once, the rest wait their turn
    StepSeconds(0.5f);
    fx->Play({100, 0, 0}, {300, 800, 0}, false, [&] { done.push_back("second"); });
    StepSeconds(1.0f);
    EXPECT_GT(fx->ActiveParticles().size(), 4u);  // both bursts in the air: the pool grew
    StepSeconds(6);
    EXPECT_EQ(arrivals, 20);
    // Comparing the whole list checks order and count together; a burst completing twice would add
    // a third entry.
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(fx->ActiveParticles().empty());
}

TEST_F(FlyRewardsTest, ABurstThatCannotFlyOrIsCutShortStillCompletes) {
    struct Case {
        const char* name;
        // The parameter is the fixture type, not the test's own derived class, so Effect has to be
        // public: C++ does not let a derived class reach a protected member through a base
        // reference.
        std::function<ParticleFlyEffect*(FlyRewardsTest&)> make;
    };
    for (const Case& c : {Case{"no icons to spawn",
                               [](FlyRewardsTest& t) {
                                   auto* e = t.Effect();
                                   e->spawnCount = 0;
                                   return e;
                               }},
                          Case{"no icon template", [](FlyRewardsTest& t) { return t.Effect(4, false); }}}) {
        SCOPED_TRACE(c.name);
        plat::LogCapture log;
        ParticleFlyEffect* fx = c.make(*this);
        int completions = 0;
        fx->Play({0, 0, 0}, {0, 100, 0}, false, [&] { ++completions; });
        // No time is stepped after Play, so the callback has to run inside Play itself.
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(fx->ActiveParticles().empty());
        EXPECT_GT(log.Count(plat::LogLevel::Warning) + log.Count(plat::LogLevel::Error), 0);
    }
    // Destroyed with a burst half spawned: the completion runs then, once.
    ParticleFlyEffect* fx = Effect();
    int completions = 0;
    fx->Play({0, 0, 0}, {0, 100, 0}, false, [&] { ++completions; });
    StepSeconds(0.3f);
    EXPECT_EQ(completions, 0);
    plat::Object::Destroy(fx->gameObject());
    Step();
    EXPECT_EQ(completions, 1);
    StepSeconds(4);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlyRewardsTest, ThePoolAndTheEasings) {
    int made = 0, released = 0;
    // The third argument is the action run on release and the last the number of objects to make
    // up front. The other actions may be null, but a null factory throws, as checked below.
    ParticleFlyEffect::ObjectPool<FlyParticle> pool(
        [&]() -> FlyParticle* {
            ++made;
            return plat::GameObject::CreateUI("Icon")->AddComponent<FlyParticle>();
        },
        nullptr, [&](FlyParticle*) { ++released; }, nullptr, 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(released, 0);  // made up front without the release action
    FlyParticle* a = pool.Get();
    pool.Release(a);
    pool.Release(a);  // already idle: ignored
    // Accepting the second release would list the same icon twice, giving a count of 3 and letting
    // two later Get calls share one object.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(released, 1);
    EXPECT_THROW(ParticleFlyEffect::ObjectPool<FlyParticle>(nullptr, nullptr, nullptr, nullptr, 1),
                 std::invalid_argument);

    using E = FlyParticle::EaseType;
    // The usual expo-out curve gives 1 - 2^-5 = 0.969 at the halfway point, too low to pass, so
    // the third argument has to steepen it; doubling the exponent gives 1 - 2^-10 = 0.99902.
    EXPECT_GE(FlyParticle::ApplyEasing(E::EaseOutExpo, 0.5f, 2), 0.999f);
    EXPECT_EQ(FlyParticle::ApplyEasing(E::EaseOutExpo, 1, 2), 1);
    // The bare formula 2^(-10) would leave about 0.001 at the start, so the exact zero needs the
    // endpoint handled separately.
    EXPECT_EQ(FlyParticle::ApplyEasing(E::EaseInExpo, 0, 2), 0);
    for (int e = 0; e <= 18; ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(FlyParticle::ApplyEasing(static_cast<E>(e), 0, 1), 0, 1e-6);
        EXPECT_NEAR(FlyParticle::ApplyEasing(static_cast<E>(e), 1, 1), 1, 1e-3);
    }
    // 180 degrees is straight up. The sine of a float pi is not quite zero, so the expected x is
    // computed the same way to keep the exact comparison valid.
    EXPECT_EQ(ParticleFlyEffect::CalculateLaunchVelocity(180, 100),
              glm::vec2(std::sin(std::numbers::pi_v<float>) * 100, 100));
}

}  // namespace
}  // namespace ore
