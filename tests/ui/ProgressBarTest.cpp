// The progress bar: clamped writes that always notify, the fill slid or filled in each of the four
// directions, initialisation without a fill, unsupported image kinds and the smooth move on the frame clock.
#include "WidgetFixture.hpp"

#include "ui/widgets/ProgressBar.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace ore;
using namespace ore::test;

namespace {

class ProgressBarTest : public WidgetTest {
protected:
    // A bar of 200 x 100 with a fill image of `type` as its child; the bar is built inactive so its fields
    // can be set before it initialises.
    ProgressBar* MakeBar(plat::ImageType type, FillDirection direction, float pad = 10) {
        plat::GameObject* bar = Rect("Bar", canvas_->gameObject(), 50, 50, 200, 100);
        bar->SetActive(false);
        plat::GameObject* fill = plat::GameObject::CreateUI("Fill", bar);
        fill_ = fill->AddComponent<plat::Image>();
        fill_->type = type;
        ProgressBar* pb = bar->AddComponent<ProgressBar>();
        pb->fillDirection = direction;
        pb->leftPadding = pb->rightPadding = pb->topPadding = pb->bottomPadding = pad;
        bar->SetActive(true);
        pb->onProgressChanged.AddListener([this](float v) { raised_.push_back(v); });
        return pb;
    }

    // The fill's rectangle in the bar's local space (relative to the bar's lower-left corner).
    plat::Rect FillInBar(const ProgressBar& pb) const {
        const auto corners = fill_->rectTransform()->GetWorldCorners();
        const plat::Transform* bar = pb.transform();
        const plat::Rect barRect = pb.rectTransform->rect();
        glm::vec3 lo = bar->InverseTransformPoint(corners[0]);
        glm::vec3 hi = bar->InverseTransformPoint(corners[2]);
        return {lo.x - barRect.x, lo.y - barRect.y, hi.x - lo.x, hi.y - lo.y};
    }

    plat::Image* fill_ = nullptr;
    std::vector<float> raised_;
};

TEST_F(ProgressBarTest, WritesAreClampedAndEveryWriteNotifies) {
    ProgressBar* pb = MakeBar(plat::ImageType::Filled, FillDirection::LeftToRight);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float written, stored;
    } cases[] = {{-0.5f, 0}, {7, 1}, {0.3f, 0.3f}, {0.3f, 0.3f}, {nan, 0}, {inf, 1}, {-inf, 0}, {1, 1}};
    std::vector<float> expected;
    for (const Case& c : cases) {
        pb->SetFillAmount(c.written);
        EXPECT_FLOAT_EQ(pb->FillAmount(), c.stored) << c.written;
        EXPECT_FLOAT_EQ(fill_->fillAmount, c.stored) << c.written;
        expected.push_back(c.stored);
    }
    EXPECT_EQ(raised_, expected);  // the same value written twice is raised twice
}

TEST_F(ProgressBarTest, SlidFillShowsExactlyTheFractionInsideThePaddingInEachDirection) {
    // The inner area is 180 x 80 (200 x 100 less 10 on each side). The part of the fill inside it must be the
    // fraction of that area, on the side the fill grows from, for every direction and amount.
    const FillDirection directions[] = {FillDirection::LeftToRight, FillDirection::RightToLeft,
                                        FillDirection::BottomToTop, FillDirection::TopToBottom};
    for (plat::ImageType type : {plat::ImageType::Simple, plat::ImageType::Sliced}) {
        for (FillDirection d : directions) {
            ProgressBar* pb = MakeBar(type, d);
            for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
                pb->SetFillAmount(amount);
                const plat::Rect f = FillInBar(*pb);
                const std::string what =
                    "direction " + std::to_string(int(d)) + " amount " + std::to_string(amount);
                // The fill keeps the padded size, whatever the amount.
                EXPECT_NEAR(f.width, 180, 1e-3) << what;
                EXPECT_NEAR(f.height, 80, 1e-3) << what;
                const float lo = std::max(d <= FillDirection::RightToLeft ? f.x : f.y, 10.0f);
                const float innerEnd = d <= FillDirection::RightToLeft ? 190.0f : 90.0f;
                const float hi =
                    std::min(d <= FillDirection::RightToLeft ? f.x + f.width : f.y + f.height, innerEnd);
                const float inner = innerEnd - 10;
                EXPECT_NEAR(std::max(hi - lo, 0.0f), amount * inner, 1e-3) << what;
                if (amount > 0 && amount < 1) {
                    const bool fromLow = d == FillDirection::LeftToRight || d == FillDirection::BottomToTop;
                    EXPECT_NEAR(fromLow ? lo : hi, fromLow ? 10 : innerEnd, 1e-3) << what;
                }
                // The other axis stays in its padded place.
                if (d <= FillDirection::RightToLeft) {
                    EXPECT_NEAR(f.y, 10, 1e-3) << what;
                } else {
                    EXPECT_NEAR(f.x, 10, 1e-3) << what;
                }
            }
            plat::Object::DestroyImmediate(pb->gameObject());
        }
    }
}

TEST_F(ProgressBarTest, LeftToRightQuarterSitsAtTheDocumentedPosition) {
    ProgressBar* pb = MakeBar(plat::ImageType::Simple, FillDirection::LeftToRight);
    pb->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(fill_->rectTransform()->anchoredPosition().x, 10 - 180 * 0.75f);  // -125
}

TEST_F(ProgressBarTest, FilledImageGetsMethodOriginAndFractionPerDirection) {
    struct Case {
        FillDirection direction;
        plat::FillMethod method;
        int origin;
    } cases[] = {{FillDirection::LeftToRight, plat::FillMethod::Horizontal, 0},
                 {FillDirection::RightToLeft, plat::FillMethod::Horizontal, 1},
                 {FillDirection::BottomToTop, plat::FillMethod::Vertical, 0},
                 {FillDirection::TopToBottom, plat::FillMethod::Vertical, 1}};
    for (const Case& c : cases) {
        ProgressBar* pb = MakeBar(plat::ImageType::Filled, c.direction);
        const glm::vec2 before = fill_->rectTransform()->anchoredPosition();
        pb->SetFillAmount(0.4f);
        EXPECT_EQ(fill_->fillMethod, c.method);
        EXPECT_EQ(fill_->fillOrigin, c.origin);
        EXPECT_FLOAT_EQ(fill_->fillAmount, 0.4f);
        EXPECT_EQ(fill_->rectTransform()->anchoredPosition(), before);  // a filled image is not moved
        plat::Object::DestroyImmediate(pb->gameObject());
    }
}

TEST_F(ProgressBarTest, InitialisationPadsTheFillSetsThePivotAndDoesNotDraw) {
    ProgressBar* pb = MakeBar(plat::ImageType::Simple, FillDirection::TopToBottom);
    plat::RectTransform* f = fill_->rectTransform();
    EXPECT_EQ(f->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(f->anchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(f->pivot(), glm::vec2(0.5f, 1));
    EXPECT_EQ(f->offsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(f->offsetMax(), glm::vec2(-10, -10));
    EXPECT_TRUE(raised_.empty());

    pb->SetFillAmount(1);  // full: the fill sits exactly in its padded place
    pb->SetFillDirection(FillDirection::RightToLeft);
    EXPECT_EQ(f->pivot(), glm::vec2(1, 0.5f));
    EXPECT_EQ(pb->GetPivotForDirection(), glm::vec2(1, 0.5f));
    EXPECT_EQ(ProgressBar::PivotForDirection(static_cast<FillDirection>(9)), glm::vec2(0, 0.5f));

    pb->SetPadding(5, 15, 0, 20);
    EXPECT_EQ(f->offsetMin(), glm::vec2(5, 20));
    EXPECT_EQ(f->offsetMax(), glm::vec2(-15, 0));

    pb->ResetFillTransform();  // the authored rect: a centred 100 x 100 child
    EXPECT_EQ(f->anchorMin(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(f->anchorMax(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(f->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(f->sizeDelta(), glm::vec2(100, 100));
}

TEST_F(ProgressBarTest, SettingTheSameImageDoesNotInitialiseAgainButAnotherOneDoes) {
    ProgressBar* pb = MakeBar(plat::ImageType::Simple, FillDirection::LeftToRight);
    plat::RectTransform* f = fill_->rectTransform();
    f->SetAnchorMin({0.2f, 0.2f});
    pb->SetFillImage(fill_);
    EXPECT_EQ(f->anchorMin(), glm::vec2(0.2f, 0.2f));

    plat::GameObject* other = plat::GameObject::CreateUI("Other", pb->gameObject());
    auto* image = other->AddComponent<plat::Image>();
    pb->SetFillImage(image);
    EXPECT_EQ(pb->FillImage(), image);
    EXPECT_EQ(other->rectTransform()->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(other->rectTransform()->offsetMin(), glm::vec2(10, 10));
}

TEST_F(ProgressBarTest, ABarWithoutAnImageLogsOnceAndStillStoresAndNotifies) {
    plat::LogCapture log;
    plat::GameObject* bar = Rect("Bar", canvas_->gameObject(), 0, 0, 100, 20);
    ProgressBar* pb = bar->AddComponent<ProgressBar>();
    pb->onProgressChanged.AddListener([this](float v) { raised_.push_back(v); });
    pb->SetFillAmount(0.5f);
    pb->SetFillAmount(2);
    pb->SetFillDirection(FillDirection::BottomToTop);  // no fill rect: only the direction is stored
    EXPECT_EQ(log.Count(plat::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(plat::LogLevel::Error, "ProgressBar: 未找到填充图片组件，请指定一个Image作为填充图片"));
    EXPECT_EQ(raised_, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(pb->FillAmount(), 1);
}

TEST_F(ProgressBarTest, TiledImageWarnsOnEveryWriteAndIsLeftAlone) {
    ProgressBar* pb = MakeBar(plat::ImageType::Tiled, FillDirection::LeftToRight);
    const glm::vec2 before = fill_->rectTransform()->anchoredPosition();
    plat::LogCapture log;
    pb->SetFillAmount(0.2f);
    pb->SetFillAmount(0.2f);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "ProgressBar: 不支持的图片类型 Tiled"));
    EXPECT_EQ(fill_->rectTransform()->anchoredPosition(), before);
    EXPECT_FLOAT_EQ(fill_->fillAmount, 1);
}

TEST_F(ProgressBarTest, SmoothMoveFollowsSmoothstepAndEndsExactlyOnTarget) {
    engine_.SetHeadlessStep(0.05);
    ProgressBar* pb = MakeBar(plat::ImageType::Filled, FillDirection::LeftToRight);
    engine_.Step();  // a frame with a known delta time before the move starts
    pb->SmoothProgressTo(1, 0.5f);
    // The first step runs at once, with this frame's time.
    ASSERT_EQ(raised_.size(), 1u);
    EXPECT_NEAR(raised_[0], 0.028f, 1e-5);  // r = 0.1: 3r^2 - 2r^3
    for (int i = 0; i < 4; ++i) engine_.Step();
    EXPECT_NEAR(pb->FillAmount(), 0.5f, 1e-5);  // the middle of the time
    for (int i = 0; i < 10; ++i) engine_.Step();
    const size_t steps = raised_.size();
    EXPECT_FLOAT_EQ(pb->FillAmount(), 1);
    EXPECT_EQ(raised_.back(), 1.0f);
    for (int i = 0; i < 5; ++i) engine_.Step();
    EXPECT_EQ(raised_.size(), steps);  // the routine has ended
    for (size_t i = 1; i < raised_.size(); ++i) EXPECT_GE(raised_[i], raised_[i - 1]);
}

TEST_F(ProgressBarTest, OverlappingMovesBothWriteAndTheLaterEndingOneWins) {
    engine_.SetHeadlessStep(0.05);
    ProgressBar* pb = MakeBar(plat::ImageType::Filled, FillDirection::LeftToRight);
    engine_.Step();
    pb->SmoothProgressTo(0.8f, 1.0f);
    pb->SmoothProgressTo(0.2f, 0.3f);
    for (int i = 0; i < 10; ++i) engine_.Step();
    EXPECT_GT(pb->FillAmount(), 0.2f);  // the short move ended; the long one still writes
    for (int i = 0; i < 20; ++i) engine_.Step();
    EXPECT_FLOAT_EQ(pb->FillAmount(), 0.8f);

    pb->SmoothProgressTo(0.1f, 0);  // no duration: at once
    EXPECT_FLOAT_EQ(pb->FillAmount(), 0.1f);
}

TEST_F(ProgressBarTest, SmoothMoveStopsWithTheBar) {
    engine_.SetHeadlessStep(0.05);
    ProgressBar* pb = MakeBar(plat::ImageType::Filled, FillDirection::LeftToRight);
    pb->SmoothProgressTo(1, 1);
    plat::Object::Destroy(pb->gameObject());
    for (int i = 0; i < 30; ++i) engine_.Step();  // nothing touches the removed bar
    SUCCEED();
}

}  // namespace
