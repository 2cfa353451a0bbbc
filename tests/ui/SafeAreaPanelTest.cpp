// The safe-area panel: insets for portrait and landscape screens under the mirror and ignore settings, the
// panel's anchors and offsets, and the re-fit when the screen changes.
#include "WidgetFixture.hpp"

#include "ui/widgets/SafeAreaPanel.hpp"

using namespace ore;
using namespace ore::test;
using Insets = SafeAreaPanel::Insets;

namespace {

TEST(SafeAreaInsets, MirrorAndIgnoreRules) {
    // Portrait 1080 x 2400: a 100-pixel notch at the top, a 50-pixel bar at the bottom, 30 pixels cut on the
    // left. k = 1080 / 2400 = 0.45.
    const plat::Rect portrait{30, 50, 1050, 2250};
    // Landscape 2400 x 1080: a 100-pixel notch on the left, 40 at the bottom. k = 1.
    const plat::Rect landscape{100, 40, 2300, 1040};
    struct Case {
        int w, h;
        plat::Rect safe;
        bool mirror, ignore;
        Insets expected;  // left, bottom, right, top
    } cases[] = {
        {1080, 2400, portrait, true, true, {0, 45, 0, 45}},
        {1080, 2400, portrait, false, false, {13.5f, 22.5f, 0, 45}},
        {1080, 2400, portrait, false, true, {0, 22.5f, 0, 45}},
        {1080, 2400, portrait, true, false, {13.5f, 45, 0, 45}},
        {2400, 1080, landscape, true, true, {100, 0, 100, 0}},
        {2400, 1080, landscape, false, false, {100, 40, 0, 0}},
        {2400, 1080, landscape, false, true, {100, 0, 0, 0}},
        {2400, 1080, landscape, true, false, {100, 40, 100, 0}},
        // A square screen counts as landscape.
        {1000, 1000, plat::Rect{0, 10, 980, 990}, true, true, {20 * 1.08f, 0, 20 * 1.08f, 0}},
    };
    for (const Case& c : cases) {
        const Insets got = SafeAreaPanel::ComputeInsets(c.w, c.h, c.safe, c.mirror, c.ignore);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " mirror " +
                                 std::to_string(c.mirror) + " ignore " + std::to_string(c.ignore);
        EXPECT_NEAR(got.left, c.expected.left, 1e-3) << what;
        EXPECT_NEAR(got.bottom, c.expected.bottom, 1e-3) << what;
        EXPECT_NEAR(got.right, c.expected.right, 1e-3) << what;
        EXPECT_NEAR(got.top, c.expected.top, 1e-3) << what;
    }
}

class SafeAreaPanelTest : public WidgetTest {};

TEST_F(SafeAreaPanelTest, FitsWhenCreatedAndAgainWhenTheScreenChanges) {
    plat::Screen::SetSizeOverride(glm::ivec2(1080, 2400));
    plat::Screen::SetSafeArea(plat::Rect{0, 50, 1080, 2250});
    canvas_->UpdateLayout();
    plat::GameObject* g = plat::GameObject::CreateUI("Panel", canvas_->gameObject());
    g->SetActive(false);
    auto* panel = g->AddComponent<SafeAreaPanel>();
    panel->mirrorLeftRight = false;
    panel->ignoreTopBottom = false;
    g->SetActive(true);
    plat::RectTransform* rt = g->rectTransform();
    EXPECT_EQ(panel->rectTransform.Get(), rt);
    EXPECT_EQ(rt->anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax(), glm::vec2(1, 1));
    EXPECT_NEAR(rt->offsetMin().y, 22.5f, 1e-4);
    EXPECT_NEAR(rt->offsetMax().y, -45, 1e-4);

    // Turned to landscape with the notch on the left: the canvas widens, and the panel fits again at the end
    // of the frame.
    plat::Screen::SetSizeOverride(glm::ivec2(2400, 1080));
    plat::Screen::SetSafeArea(plat::Rect{100, 0, 2300, 1080});
    engine_.Step();
    EXPECT_NEAR(rt->offsetMin().x, 100, 1e-4);
    EXPECT_NEAR(rt->offsetMin().y, 0, 1e-4);
    EXPECT_NEAR(rt->offsetMax().x, 0, 1e-4);
    EXPECT_NEAR(rt->offsetMax().y, 0, 1e-4);

    // The same width again: no new fit, even though the safe area changed.
    plat::Screen::SetSafeArea(plat::Rect{200, 0, 2200, 1080});
    engine_.Step();
    EXPECT_NEAR(rt->offsetMin().x, 100, 1e-4);
    panel->Refresh();
    EXPECT_NEAR(rt->offsetMin().x, 200, 1e-4);
}

TEST_F(SafeAreaPanelTest, AScreenWithoutHeightIsNotFitted) {
    plat::Screen::SetSizeOverride(glm::ivec2(1080, 0));
    plat::GameObject* g = plat::GameObject::CreateUI("Panel", canvas_->gameObject());
    const glm::vec2 before = g->rectTransform()->anchorMin();
    auto* panel = g->AddComponent<SafeAreaPanel>();
    panel->Refresh();
    EXPECT_EQ(g->rectTransform()->anchorMin(), before);
}

}  // namespace
