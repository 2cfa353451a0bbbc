// World-space widgets: clones per root mode under the right parent, marked as clones of their template,
// placed at their unit and destroyed with it (the template stays), and the label maths of the cannon,
// mineral, stone and cursor widgets.
#include "WidgetFixture.hpp"

#include "ui/sceneui/CannonUI.hpp"
#include "ui/sceneui/CharacterUI.hpp"
#include "ui/sceneui/DropNumUI.hpp"
#include "ui/sceneui/MineStoneUI.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "ui/sceneui/RewardItemUI.hpp"
#include "ui/sceneui/SelectionUI.hpp"

#include <stdexcept>

using namespace ore;
using namespace ore::test;

namespace {

// What a unit does with its widget: clone it when it starts, show it at its place, destroy the clone with
// itself.
class FakeUnit : public plat::Component {
public:
    // Holds the template until Start runs and the clone after that, so a test must set it before
    // the unit's first frame.
    plat::Ref<CharacterUI> ui;

protected:
    void Start() override {
        // New is called on the template and its result replaces the reference, so the calls below
        // reach the clone and leave the template untouched.
        ui = ui->New(transform());
        ui->Activate(transform()->position() + glm::vec3(0, 1, 0));
        ui->UpdateLv(3);
    }
    void OnDestroy() override {
        // The clone may already be gone, hence the check. If Start never ran, this still names the
        // template, which DestroyInstance leaves alone.
        if (CharacterUI* w = ui.Get()) w->DestroyInstance();
    }
};

// Adds the two canvases that the Default and ThreeDOverlay root modes place their clones under.
// Both must be registered with Environment before a widget of those modes is cloned.
class SceneUITest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        plat::GameObject* world = plat::GameObject::CreateUI("WorldCanvas");
        world3d_ = world->AddComponent<plat::Canvas>();
        world3d_->renderMode = plat::RenderMode::WorldSpace;
        overlay_ = plat::GameObject::CreateUI("DefaultCanvas")->AddComponent<plat::Canvas>();
        Environment::SetWorldCanvas(world3d_);
        Environment::SetDefaultCanvas(overlay_);
    }
    // A widget template: an inactive object with a label child, as unit templates carry them.
    CharacterUI* Template(SceneRootMode mode, plat::GameObject* parent = nullptr) {
        plat::GameObject* g = plat::GameObject::CreateUI("MinerLevel", parent);
        // Clones copy this state, so a new clone stays hidden until its unit calls Activate.
        g->SetActive(false);
        // An offset other than zero lets the tests see whether a clone keeps its local placement
        // under a new parent.
        g->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* label = plat::GameObject::CreateUI("Rank", g)->AddComponent<plat::Label>();
        auto* ui = g->AddComponent<CharacterUI>();
        ui->RootMode = mode;
        // The label lies inside the template's own hierarchy, so a clone has to refer to its own
        // copy of it, or updating one widget would write to another.
        ui->_TxtRankStatic = label;
        return ui;
    }
    plat::Canvas* world3d_ = nullptr;
    plat::Canvas* overlay_ = nullptr;
};

TEST_F(SceneUITest, ClonesGoUnderTheParentOfTheirRootMode) {
    plat::GameObject* unit = plat::GameObject::Create("Miner");
    // The given transform is what New receives. InPlace uses it as it is, so null leaves the clone
    // without a parent, while Default and ThreeDOverlay ignore it and take their canvas.
    struct Case {
        SceneRootMode mode;
        plat::Transform* given;
        plat::Transform* expected;
    } cases[] = {{SceneRootMode::InPlace, unit->transform(), unit->transform()},
                 {SceneRootMode::InPlace, nullptr, nullptr},
                 {SceneRootMode::Default, unit->transform(), overlay_->transform()},
                 {SceneRootMode::ThreeDOverlay, unit->transform(), world3d_->transform()}};
    for (const Case& c : cases) {
        // The template sits under the unit in each row. The row that passes null therefore also
        // shows that New does not fall back to the template's own parent.
        CharacterUI* templ = Template(c.mode, unit);
        CharacterUI* clone = templ->New(c.given);
        EXPECT_EQ(clone->transform()->parent(), c.expected) << int(c.mode);
        EXPECT_TRUE(clone->IsInstance());
        EXPECT_EQ(clone->Template(), "MinerLevel");
        EXPECT_FALSE(templ->IsInstance());
        EXPECT_EQ(clone->initParent.Get(), nullptr);  // stored on the template that made it
        EXPECT_EQ(templ->initParent.Get(), c.given);
        EXPECT_EQ(clone->transform()->localPosition(), glm::vec3(0, 0.5f, 0))
            << int(c.mode);                               // local placement
        EXPECT_FALSE(clone->gameObject()->activeSelf());  // as the template: the unit shows it
        EXPECT_NE(clone->_TxtRankStatic.Get(), templ->_TxtRankStatic.Get());  // its own label
        plat::Object::DestroyImmediate(clone->gameObject());
    }
    // The cast makes a mode outside the known ones, which New must refuse with an exception rather
    // than pick some parent.
    CharacterUI* bad = Template(static_cast<SceneRootMode>(7), unit);
    EXPECT_THROW(bad->New(unit->transform()), std::out_of_range);
    // With no world canvas registered, a ThreeDOverlay widget has nowhere to go, and New throws
    // instead of leaving the clone at the root.
    Environment::SetWorldCanvas(nullptr);
    EXPECT_THROW(Template(SceneRootMode::ThreeDOverlay)->New(nullptr), std::logic_error);
}

TEST_F(SceneUITest, AUnitPlacesItsCloneAndDestroysItWithItselfLeavingTheTemplate) {
    plat::GameObject* unit = plat::GameObject::Create("Miner");
    unit->transform()->SetPosition({4, 0, 2});
    CharacterUI* templ = Template(SceneRootMode::ThreeDOverlay, unit);
    auto* fake = unit->AddComponent<FakeUnit>();
    fake->ui = templ;
    // The first frame runs Start, which swaps the template in fake->ui for the clone. Reading the
    // reference before this step would give the template.
    engine_.Step();
    CharacterUI* clone = fake->ui.Get();
    ASSERT_NE(clone, templ);
    EXPECT_EQ(clone->transform()->parent(), world3d_->transform());
    EXPECT_TRUE(clone->gameObject()->activeSelf());
    // The unit stands at (4, 0, 2) and its Start adds one unit of height, which gives (4, 1, 2) in
    // world space.
    EXPECT_EQ(clone->transform()->position(), glm::vec3(4, 1, 2));
    EXPECT_EQ(clone->_TxtRankStatic->text, "3");
    clone->Deactivate();
    EXPECT_FALSE(clone->gameObject()->activeSelf());
    // Without a position, Activate only has to show the widget again.
    clone->Activate();
    EXPECT_TRUE(clone->gameObject()->activeSelf());

    // These references turn false once their objects are destroyed. The raw pointers would dangle,
    // so the checks after a destroy go through the references.
    plat::Ref<CharacterUI> cloneRef(clone);
    plat::Ref<CharacterUI> templRef(templ);
    templ->DestroyInstance();  // a template is never destroyed this way
    // A destroy may take effect only at the end of a frame, so the template's survival means
    // something only after a step.
    engine_.Step();
    EXPECT_TRUE(templRef);
    plat::Object::Destroy(unit);
    // The clone is destroyed from the unit's OnDestroy, itself part of a frame's clean-up. The
    // second frame leaves room for a destroy requested that late.
    engine_.StepFrames(2);
    EXPECT_FALSE(cloneRef);
}

TEST_F(SceneUITest, CannonShowsTheTimeLeftAndNoPlace) {
    plat::GameObject* g = plat::GameObject::CreateUI("CannonUI");
    auto* ui = g->AddComponent<CannonUI>();
    ui->SliderTime = g->AddComponent<plat::Slider>();
    ui->TimeTxt = plat::GameObject::CreateUI("Time", g)->AddComponent<plat::Label>();
    // With 2.8 of 10 seconds gone, 7.2 remain and the label shows 7s, while the slider stands at
    // 2.8 / 10 = 0.28. The text counts down as the bar fills up.
    ui->SetProgress(2.8f, 10);
    EXPECT_EQ(ui->TimeTxt->text, "7s");
    EXPECT_NEAR(ui->SliderTime->value(), 0.28f, 1e-6);
    // Time past the end would leave 10 - 12 = -2 seconds; the label stops at zero.
    ui->SetProgress(12, 10);
    EXPECT_EQ(ui->TimeTxt->text, "0s");
    ui->SetProgress(1, 0);  // no cooldown: an empty bar, not a division by zero
    EXPECT_EQ(ui->SliderTime->value(), 0);
    ui->SetNoPlace();
    EXPECT_EQ(ui->TimeTxt->text, "No Place");
}

TEST_F(SceneUITest, MineralAndStoneCountdowns) {
    // The rows fit seconds = hp / (attack * 60), rounded up: 600 / 300 = 2, and 601 / 300 gives 3.
    // An attack of 0 counts as 1, so 600 / 60 = 10. The fill divides the rounded seconds by those
    // for full health: 601 of 1200 gives 3 / 4 = 0.75, not 0.5008. A maximum of 0 gives an empty
    // bar. The last row is held at the largest float below 2^31, so the conversion to int cannot
    // overflow.
    struct Case {
        float hp, maxHp, attack;
        int seconds;
        float fill;
    } cases[] = {{600, 1200, 5, 2, 0.5f}, {600, 1200, 0, 10, 0.5f}, {601, 1200, 5, 3, 0.75f},
                 {0, 1200, 5, 0, 0},      {50, 0, 5, 1, 0},         {1e30f, 1e30f, 1, 2147483520, 1}};
    for (const Case& c : cases) {
        const auto got = MineralUI::ComputeCountdown(c.hp, c.maxHp, c.attack);
        EXPECT_EQ(got.seconds, c.seconds) << c.hp << "/" << c.maxHp << " at " << c.attack;
        EXPECT_FLOAT_EQ(got.fill, c.fill) << c.hp << "/" << c.maxHp << " at " << c.attack;
    }

    plat::GameObject* g = plat::GameObject::CreateUI("MineralUI");
    auto* ui = g->AddComponent<MineralUI>();
    ui->_Static = plat::GameObject::CreateUI("Static", g);
    ui->_Dynamic = plat::GameObject::CreateUI("Dynamic", g);
    // The picture sits on the dynamic part itself, so it shows and hides together with that part.
    ui->_PBCountdown = ui->_Dynamic->AddComponent<plat::Image>();
    ui->_TxtCountdown = plat::GameObject::CreateUI("Count", g)->AddComponent<plat::Label>();
    ui->_TxtRankStatic = plat::GameObject::CreateUI("RankS", g)->AddComponent<plat::Label>();
    ui->_TxtRankDynamic = plat::GameObject::CreateUI("RankD", g)->AddComponent<plat::Label>();
    ui->SetDynamic();
    EXPECT_FALSE(ui->_Static->activeSelf());
    EXPECT_TRUE(ui->_Dynamic->activeSelf());
    ui->SetStatic();
    EXPECT_TRUE(ui->_Static->activeSelf());
    EXPECT_FALSE(ui->_Dynamic->activeSelf());
    // The static part is the one showing at this point, so its check proves that Hide really turns
    // it off.
    ui->Hide();
    EXPECT_FALSE(ui->_Static->activeSelf());
    // Both parts are hidden here, yet both rank labels must take the level, so that whichever part
    // is shown next is already right.
    ui->UpdateLv(12);
    EXPECT_EQ(ui->_TxtRankStatic->text, "12");
    EXPECT_EQ(ui->_TxtRankDynamic->text, "12");
    ui->UpdateCountdown(600, 1200, 5);
    EXPECT_EQ(ui->_TxtCountdown->text, "2s");
    EXPECT_FLOAT_EQ(ui->_PBCountdown->fillAmount, 0.5f);

    plat::GameObject* s = plat::GameObject::CreateUI("MineStoneUI");
    auto* stone = s->AddComponent<MineStoneUI>();
    stone->_Dynamic = plat::GameObject::CreateUI("Dynamic", s);
    stone->PBCountdown = stone->_Dynamic->AddComponent<plat::Image>();
    stone->TxtCountdown = plat::GameObject::CreateUI("Count", s)->AddComponent<plat::Label>();
    stone->TxtRank = plat::GameObject::CreateUI("Rank", s)->AddComponent<plat::Label>();
    for (int i = 0; i < 2; ++i) {
        stone->ImgMine.push_back(plat::GameObject::CreateUI("Img", s)->AddComponent<plat::Image>());
    }
    stone->ImgMine.push_back(nullptr);  // a missing entry is skipped
    // 18000 health at attack 1 takes 18000 / 60 = 300 seconds, shown as 5m. Full health would take
    // 600 seconds, so the bar is half full.
    stone->UpdateCountdown(3600 * 5, 3600 * 10, 1);
    EXPECT_EQ(stone->TxtCountdown->text, "5m");
    EXPECT_FLOAT_EQ(stone->PBCountdown->fillAmount, 0.5f);
    stone->UpdateLv(4);
    EXPECT_EQ(stone->TxtRank->text, "4");
    stone->SetStatic();
    EXPECT_FALSE(stone->_Dynamic->activeSelf());
    stone->SetDynamic();
    EXPECT_TRUE(stone->_Dynamic->activeSelf());
    plat::Sprite sprite;
    sprite.name = "Stone_Ametrine";
    stone->SetImage(sprite);
    for (int i = 0; i < 2; ++i) {
        // The sprite is optional, and reading an empty one is undefined, so this stops the test
        // before the name is read.
        ASSERT_TRUE(stone->ImgMine[i]->sprite().has_value());
        EXPECT_EQ(stone->ImgMine[i]->sprite()->name, "Stone_Ametrine");
    }
}

TEST_F(SceneUITest, SelectionShowsTheNearestArrow) {
    plat::GameObject* g = plat::GameObject::CreateUI("Cursor");
    auto* ui = g->AddComponent<SelectionUI>();
    ui->_Up = plat::GameObject::CreateUI("Up", g);
    ui->_Down = plat::GameObject::CreateUI("Down", g);
    ui->_Left = plat::GameObject::CreateUI("Left", g);
    ui->_Right = plat::GameObject::CreateUI("Right", g);
    // The larger of x and z picks the arrow: z gives Up or Down, x gives Left or Right. A tie such
    // as (1, 0, 1) goes to Up, as do a zero direction and one of only 1e-6. Height is ignored:
    // (-0.1, 5, -0.2) gives Down because 0.2 beats 0.1.
    struct Case {
        glm::vec3 direction;
        const char* shown;
    } cases[] = {{{1, 0, 1}, "Up"}, {{-2, 0, 1}, "Left"},  {{3, 0, 1}, "Right"},       {{0, 0, -1}, "Down"},
                 {{0, 0, 0}, "Up"}, {{1e-6f, 0, 0}, "Up"}, {{-0.1f, 5, -0.2f}, "Down"}};
    for (const Case& c : cases) {
        // One widget serves all rows, so each call must also hide the arrow left over from the row
        // before.
        ui->SetDirection(c.direction);
        int shown = 0;
        for (auto* arrow : {ui->_Up.Get(), ui->_Down.Get(), ui->_Left.Get(), ui->_Right.Get()}) {
            if (arrow->activeSelf()) {
                ++shown;
                EXPECT_EQ(arrow->name(), c.shown);
            }
        }
        EXPECT_EQ(shown, 1);
    }
    plat::Object::DestroyImmediate(ui->_Up.Get());  // a template without an up arrow
    ui->SetDirection({0, 0, 1});
    // The last row left Down showing. It must still be hidden although the arrow that should
    // replace it is gone.
    EXPECT_FALSE(ui->_Down->activeSelf());
}

TEST_F(SceneUITest, RewardItemKeepsItsPictureWhenTheAtlasLacksItAndSetsTheName) {
    plat::GameObject* cell = plat::GameObject::CreateUI("RewardItem");
    auto* item = cell->AddComponent<RewardItemUI>();
    item->_RewardImage = plat::GameObject::CreateUI("Icon", cell)->AddComponent<plat::Image>();
    // A marker set on the template and copied into the clone. If it is still there after InitInfo,
    // the unknown icon name did not overwrite the picture.
    item->_RewardImage->spriteName = "Cloned";
    item->_RewardName = plat::GameObject::CreateUI("Name", cell)->AddComponent<plat::Label>();
    item->AtlasPath = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";
    plat::GameObject* list = plat::GameObject::CreateUI("List", canvas_->gameObject());
    RewardItemUI* clone = item->New(list->transform());
    EXPECT_EQ(clone->transform()->parent(), list->transform());
    clone->InitInfo("NoSuchIcon", "x 20");
    EXPECT_EQ(clone->_RewardName->text, "x 20");
    EXPECT_EQ(clone->_RewardImage->spriteName, "Cloned");
    // Activate takes a world position, so the result does not depend on where the list is.
    clone->Activate({5, 6, 0});
    EXPECT_EQ(clone->transform()->position(), glm::vec3(5, 6, 0));
}

TEST_F(SceneUITest, DropNumberShowsItsText) {
    plat::GameObject* g = plat::GameObject::CreateUI("Drop");
    auto* ui = g->AddComponent<DropNumUI>();
    ui->_TxtNumStatic = g->AddComponent<plat::Label>();
    // The text arrives already formatted and is shown unchanged.
    ui->UpdateNum("1.5K");
    EXPECT_EQ(ui->_TxtNumStatic->text, "1.5K");
}

}  // namespace
