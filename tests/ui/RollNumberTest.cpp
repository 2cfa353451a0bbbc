// Rolling numbers: frame by frame against the shipped pacing curve, the rest on the end value, the final text
// whatever the curve's end, a missing curve rolling linearly, eased values outside 0..1, 64-bit precision,
// targeted tweens on the label killed, overlapping rolls and labels that die mid-roll.
#include "WidgetFixture.hpp"

#include "platform/assets/AssetPackage.hpp"
#include "platform/assets/AssetPackages.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Label.hpp"
#include "ui/widgets/FallbackCurves.hpp"
#include "ui/widgets/RollNumberUtil.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace ore;
using namespace ore::test;
namespace fs = std::filesystem;

namespace {

// Used both by the rolls and by the expected texts, so that they compare as whole strings, such as
// "1,000".
std::string Grouped(const BNumber& n) {
    return n.ToString(true);
}

// Gives each test a label, a choice of curve source and clean shared state. A test picks its
// package first, because a roll looks for the curve as soon as it is requested.
class RollNumberTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Packages, tweens and curves are shared by the whole process. Without these resets a test
        // could run with the curve of the one before it.
        plat::AssetPackages::ResetForTests();
        plat::Tweens::ResetForTests();
        FallbackCurves::ResetForTests();
        label_ = plat::GameObject::CreateUI("Amount", canvas_->gameObject())->AddComponent<plat::Label>();
        // A known text, so a test can tell that a label has not been written to.
        label_->SetText("start");
    }
    void TearDown() override {
        // Tweens go first, before the base class takes down the labels they write to.
        plat::Tweens::ResetForTests();
        plat::AssetPackages::ResetForTests();
        FallbackCurves::ResetForTests();
        // Set only by UseCurve; tests on the shipped package have nothing to delete.
        if (!dir_.empty()) fs::remove_all(dir_);
        WidgetTest::TearDown();
    }

    void UsePackage(const fs::path& root, plat::PlayMode mode) {
        auto package = plat::AssetPackages::CreatePackage(FallbackCurves::kPackage);
        plat::PackageInitParameters params;
        params.playMode = mode;
        params.root = root;
        auto init = package->Initialize(params);
        // Initialisation goes on over several updates and no frames run here, so it is pumped by
        // hand, with a bound of 100 so that a stuck one fails instead of hanging.
        for (int i = 0; i < 100 && !init->IsDone(); ++i) plat::AssetPackages::Update();
        // A failed assertion returns from this helper only; the test itself carries on without a
        // default package.
        ASSERT_TRUE(init->Succeeded()) << init->Error();
        plat::AssetPackages::SetDefaultPackage(package);
    }
    // Reads the content package under the build directory, so that content must have been built
    // before these tests run.
    void UseShippedPackage() {
        UsePackage(fs::path(ORE_BINARY_DIR) / "content/packages/DefaultPackage", plat::PlayMode::Offline);
    }
    // A source package holding only a curve asset with this FastToSlow curve (none: no curve asset at all).
    void UseCurve(const nlohmann::json* fastToSlow) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests running side by side out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("orefall-roll-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        const fs::path file = dir_ / FallbackCurves::kLocation;
        // Without a curve only the bare Assets folder is made, so the curve's location really is
        // missing.
        fs::create_directories(fastToSlow ? file.parent_path() : dir_ / "Assets");
        if (fastToSlow) {
            // Both curves get the same keys, so the asset is complete whichever one is read.
            nlohmann::json asset = {
                {"$type", "FallbackCurves"}, {"FastToSlow", *fastToSlow}, {"SlowToFast", *fastToSlow}};
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before the package reads it.
            std::ofstream(file) << asset.dump();
        } else {
            // Gives the package some content, so that it can initialise while the curve is absent.
            std::ofstream(dir_ / "Assets/Placeholder.json") << "{}";
        }
        UsePackage(dir_, plat::PlayMode::EditorSimulation);
    }
    // Each key is a row of time, value and the slopes on its two sides: {0, 0, 1, 1} to {1, 1, 1,
    // 1} is the straight line.
    static nlohmann::json Keys(std::vector<std::vector<float>> keys) {
        nlohmann::json j = nlohmann::json::array();
        for (auto& k : keys) j.push_back(k);
        return j;
    }

    plat::Label* label_ = nullptr;
    fs::path dir_;
};

TEST_F(RollNumberTest, FrameExactAgainstTheCurveThenRestingOnTheEndValue) {
    UseShippedPackage();
    const plat::Curve& curve = FallbackCurves::Load().FastToSlow;
    ASSERT_GT(curve.Evaluate(0.5f), 0.6f);  // the shipped curve is fast at first, not a straight line
    const BNumber from(0), to(1000);
    // This returns a generator, not a tween. Nothing moves until the generator is called, and even
    // then not before the next frame.
    auto generator = RollNumberUtil::RollRichText<BNumber>(label_, from, to, 1.0f, Grouped);
    EXPECT_EQ(label_->text, "start");  // the call does not touch the label
    plat::TweenPtr roll = generator();
    EXPECT_EQ(label_->text, "start");  // nor does building the tween: it first moves in the next frame
    // One second of rolling and an equal rest on the end value.
    EXPECT_NEAR(roll->Duration(), 2.0f, 1e-6);
    // The tween's clock adds up the frames' times (1/60 s each, in single precision).
    const double dt = double(1.0f / 60);
    for (int k = 1; k <= 60; ++k) {
        engine_.Step();
        // Capped at 1 because 1/60 in single precision is slightly too large: sixty of them add up
        // to about 1.00000005.
        const float x = curve.Evaluate(float(std::min(k * dt, 1.0)));
        EXPECT_EQ(label_->text, Grouped(BNumber::Lerp(from, to, x))) << "frame " << k;
    }
    EXPECT_EQ(label_->text, "1,000");
    // Stops at frame 118, short of the end at about frame 120, so that rounding in the clock
    // cannot decide the result. The three frames after it cross the end.
    for (int k = 61; k < 119; ++k) {
        engine_.Step();
        EXPECT_EQ(label_->text, "1,000") << "frame " << k;
        EXPECT_TRUE(roll->IsActive()) << "frame " << k;  // resting for as long again
    }
    engine_.StepFrames(3);
    EXPECT_TRUE(roll->IsComplete());
    label_->SetText("other");
    engine_.StepFrames(5);
    EXPECT_EQ(label_->text, "other");  // a finished roll writes nothing more
}

TEST_F(RollNumberTest, AFinishedRollShowsTheEndValueWhateverTheCurveEndsOn) {
    // This curve ends on 0.5, so a roll from 0 to 200 comes to rest on 100. Only the completion,
    // after another half second, brings 200.
    const nlohmann::json halfWay = Keys({{0, 0, 0.5f, 0.5f}, {1, 0.5f, 0.5f, 0.5f}});
    UseCurve(&halfWay);
    int64_t last = -1;
    auto generator = RollNumberUtil::Roll(label_, int64_t(0), int64_t(200), 0.5f, [&](const int64_t& v) {
        last = v;
        return std::to_string(v);
    });
    plat::TweenPtr roll = generator();
    engine_.StepFrames(30);
    EXPECT_EQ(label_->text, "100");  // the curve's end: half way
    engine_.StepFrames(40);
    EXPECT_TRUE(roll->IsComplete());
    EXPECT_EQ(label_->text, "200");
    // The final text also goes through the formatter, so its last call receives the exact end
    // value.
    EXPECT_EQ(last, 200);
}

TEST_F(RollNumberTest, AMissingCurveIsLoggedOnceAndRollsLinearly) {
    UseCurve(nullptr);
    plat::LogCapture log;
    auto first = RollNumberUtil::Roll(label_, 0.0f, 60.0f, 1.0f,
                                      [](const float& v) { return std::to_string(int(v + 0.5f)); });
    auto second = RollNumberUtil::Roll(label_, 0.0f, 60.0f, 1.0f,
                                       [](const float& v) { return std::to_string(int(v + 0.5f)); });
    // Both rolls have been requested but not started: the curve is looked up at the request, and
    // the second request does not report it again.
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Error, FallbackCurves::kLocation));
    second();
    for (int k = 1; k <= 60; ++k) {
        engine_.Step();
        // 60 units over 60 frames make frame k show k. The 0.5 added in the formatter rounds, so a
        // value like 6.9999 does not show as 6.
        EXPECT_EQ(label_->text, std::to_string(k)) << "frame " << k;
    }
}

TEST_F(RollNumberTest, EasedValuesOutsideTheRangeShowTheEnds) {
    // Below 0 for the first quarter, above 1 around the middle, back to 1 at the end.
    const nlohmann::json overshoot =
        Keys({{0, -0.5f, 0, 0}, {0.25f, 0, 4, 4}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    UseCurve(&overshoot);
    const plat::Curve& curve = FallbackCurves::Load().FastToSlow;
    std::vector<std::string> bigTexts, floatTexts;
    plat::Label* other =
        plat::GameObject::CreateUI("Other", canvas_->gameObject())->AddComponent<plat::Label>();
    // The second pair of parentheses calls the generator at once. The tween it returns is dropped
    // here and runs all the same.
    RollNumberUtil::RollRichText<BNumber>(label_, BNumber(100), BNumber(500), 1.0f, Grouped)();
    RollNumberUtil::Roll(other, 100.0f, 500.0f, 1.0f,
                         [](const float& v) { return std::to_string(int(v)); })();
    for (int k = 1; k <= 60; ++k) {
        engine_.Step();
        const float x = curve.Evaluate(k / 60.0f);
        // Unlimited, the curve's -0.5 would show -100 and its 1.5 would show 700; both label types
        // must stay within 100 and 500.
        if (x <= 0) {
            EXPECT_EQ(label_->text, "100") << k;
            EXPECT_EQ(other->text, "100") << k;
        } else if (x >= 1) {
            EXPECT_EQ(label_->text, "500") << k;
            EXPECT_EQ(other->text, "500") << k;
        }
    }
}

TEST_F(RollNumberTest, SixtyFourBitRollsShowSinglePrecisionValues) {
    ::plat::LogCapture
        expectedErrors;  // no package here: the missing curve is reported and the roll is linear
    // Far more than the 24 significant bits of a float, so rounding must show on the way up.
    const int64_t top = int64_t(1) << 40;
    std::vector<int64_t> shown;
    UseCurve(nullptr);
    RollNumberUtil::Roll(label_, int64_t(0), top, 1.0f, [&](const int64_t& v) {
        shown.push_back(v);
        return std::to_string(v);
    })();
    // Past the 120 frames of roll and rest, so the final value is among those collected.
    engine_.StepFrames(130);
    ASSERT_GE(shown.size(), 60u);
    for (int64_t v : shown) {
        EXPECT_EQ(v, static_cast<int64_t>(static_cast<float>(v))) << v;  // a single-precision value
        // From 2^39 up to 2^40 neighbouring floats lie 2^16 apart, so every value shown in the
        // upper half is a multiple of that.
        if (v >= top / 2) {
            EXPECT_EQ(v % (int64_t(1) << 16), 0) << v;
        }
    }
    EXPECT_EQ(shown.back(), top);
    // The 64-bit range holds, even where the float result would leave it.
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    // The largest 64-bit value rounds up to 2^63 as a float, which no longer fits the type; the
    // result must be the exact end instead.
    EXPECT_EQ(RollNumberUtil::Interpolate(lo, hi, 1.0f), hi);
    EXPECT_EQ(RollNumberUtil::Interpolate(lo, hi, 0.0f), lo);
    EXPECT_EQ(RollNumberUtil::Interpolate(hi, lo, 1.0f), lo);
    EXPECT_EQ(RollNumberUtil::Interpolate(int64_t(-10), int64_t(10), 0.25f), -5);
    EXPECT_EQ(RollNumberUtil::Interpolate(int64_t(0), int64_t(3), 0.5f), 1);  // 1.5 truncated
}

// Equal ends are not a shortcut: the formatter still runs on each rolling frame. It does not run
// during the rest, or the count would be near 120.
TEST_F(RollNumberTest, AnEqualRollWritesTheSameTextEveryFrame) {
    UseShippedPackage();
    std::vector<std::string> written;
    RollNumberUtil::RollRichText<BNumber>(label_, BNumber(100), BNumber(100), 1.0f, [&](const BNumber& v) {
        written.push_back(Grouped(v));
        return written.back();
    })();
    engine_.StepFrames(125);
    EXPECT_EQ(written.size(), 61u);  // 60 frames of rolling and the final text
    for (const std::string& t : written) EXPECT_EQ(t, "100");
}

TEST_F(RollNumberTest, StartingARollKillsTheLabelsTargetedTweensWithoutCompletingThem) {
    UseShippedPackage();
    bool fadeCompleted = false;
    plat::TweenPtr fade = plat::Tweens::Fade(label_, 0, 1);
    fade->OnComplete([&] { fadeCompleted = true; });
    engine_.StepFrames(10);
    const float alpha = label_->color.a;
    ASSERT_LT(alpha, 1.0f);
    // The request alone kills the fade; this generator is never called.
    auto generator = RollNumberUtil::RollRichText<BNumber>(label_, BNumber(0), BNumber(5), 1.0f, Grouped);
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(fadeCompleted);
    // Enough frames for the one-second fade to have finished, so an unchanged alpha proves that it
    // stopped.
    engine_.StepFrames(70);
    EXPECT_FLOAT_EQ(label_->color.a, alpha);
    (void)generator;
}

TEST_F(RollNumberTest, OverlappingRollsBothWriteUntilEachEnds) {
    UseShippedPackage();
    plat::TweenPtr a =
        RollNumberUtil::RollRichText<BNumber>(label_, BNumber(0), BNumber(100), 1.0f, Grouped)();
    engine_.StepFrames(20);
    // 0.1 s of rolling and 0.1 s of rest take 12 frames, so this roll is over within the next 15
    // while the first is only at frame 35 of 60.
    plat::TweenPtr b = RollNumberUtil::RollRichText<BNumber>(label_, BNumber(0), BNumber(7), 0.1f, Grouped)();
    EXPECT_TRUE(a->IsActive());  // not stopped: a roll's tweens carry no target
    engine_.StepFrames(15);
    EXPECT_TRUE(b->IsComplete());
    const std::string during = label_->text;
    engine_.StepFrames(10);
    EXPECT_NE(label_->text, during);  // the first roll still counts
    engine_.StepFrames(100);
    EXPECT_TRUE(a->IsComplete());
    // The first roll finishes last, so its end value stays, not the 7 of the shorter one.
    EXPECT_EQ(label_->text, "100");
}

TEST_F(RollNumberTest, ALabelThatDiesMidRollIsLeftAloneAndTheRollStillEnds) {
    UseShippedPackage();
    plat::TweenPtr roll =
        RollNumberUtil::RollRichText<BNumber>(label_, BNumber(0), BNumber(9), 0.5f, Grouped)();
    engine_.StepFrames(10);
    // From here on label_ refers to a destroyed object, and the test does not touch it again. Roll
    // and rest take 60 frames in all, so the 80 stepped here carry the tween past its end.
    plat::Object::Destroy(label_->gameObject());
    engine_.StepFrames(70);
    EXPECT_TRUE(roll->IsComplete());
}

// A generator remembers how much of its time has been used. Calling it again rolls from the start
// value, but only over what is left.
TEST_F(RollNumberTest, AnotherInvocationRollsTheRemainingTimeFromTheStart) {
    const nlohmann::json linear = Keys({{0, 0, 1, 1}, {1, 1, 1, 1}});
    UseCurve(&linear);
    auto generator = RollNumberUtil::Roll(label_, 0.0f, 60.0f, 1.0f,
                                          [](const float& v) { return std::to_string(int(v + 0.5f)); });
    plat::TweenPtr first = generator();
    engine_.StepFrames(30);
    // Killed without completing, so the end value is not written and half of the second remains.
    first->Kill(false);
    plat::TweenPtr second = generator();
    // Half a second left to roll, and a rest of the same length.
    EXPECT_NEAR(second->Duration(), 2 * 0.5f, 1e-3);
    engine_.Step();
    EXPECT_EQ(label_->text, "2");  // from 0 again, over the half second left: 60 * (1/60) / 0.5
}

}  // namespace
