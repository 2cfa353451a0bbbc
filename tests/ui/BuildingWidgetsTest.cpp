// The building widgets over the coin forge and the mineshaft (their shared labels, bars, affordable look and
// floating texts, each widget's own parts), the named feedback sequences they play, and every world widget
// cloned per root mode, placed at its unit and destroyed with it.
#include "WidgetFixture.hpp"

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/sceneui/CannonUI.hpp"
#include "ui/sceneui/CharacterUI.hpp"
#include "ui/sceneui/ChestInGameUI.hpp"
#include "ui/sceneui/DropNumUI.hpp"
#include "ui/sceneui/ForgeUI.hpp"
#include "ui/sceneui/GateChestInGameUI.hpp"
#include "ui/sceneui/MineStoneUI.hpp"
#include "ui/sceneui/MineralUI.hpp"
#include "ui/sceneui/MineshaftUI.hpp"
#include "ui/sceneui/NextMineUI.hpp"
#include "ui/sceneui/SelectionUI.hpp"
#include "ui/sceneui/ShaftInGameUI.hpp"
#include "ui/widgets/UIFeedbacks.hpp"

#include <stdexcept>

using namespace ore;
using namespace ore::test;

namespace {

// The object's name is what GetFB later finds the player by, so it must match the names the widget
// plays. Only a player with floating set carries a text.
plat::FeedbackPlayer* Player(const std::string& name, plat::GameObject* parent, bool floating = false) {
    auto* p = plat::GameObject::Create(name, parent)->AddComponent<plat::FeedbackPlayer>();
    p->duration = 0.5f;
    p->hasFloatingText = floating;
    return p;
}

// The idle states are the two looks of the button: GetIdle when the action is affordable,
// UpgradeIdle when it is not. The names must stay as they are, since the widgets' looks are
// checked by them.
std::shared_ptr<const plat::AnimatorController> ButtonController() {
    return plat::AnimatorController::FromJson({{"$type", "AnimatorController"},
                                               {"states",
                                                {{{"name", "Start"}},
                                                 {{"name", "GetIdle"}, {"loop", true}},
                                                 {{"name", "UpgradeIdle"}, {"loop", true}}}}},
                                              "ButtonController");
}

// Make and SharedParts are templates, so they work on a widget type through the names of its
// fields and methods alone; a type lacking one of them does not compile.
class BuildingWidgetsTest : public WidgetTest {
protected:
    // The parts both widgets read, on a widget object of type T.
    template <typename T>
    T* Make() {
        plat::GameObject* g = plat::GameObject::CreateUI("Widget");
        T* ui = g->AddComponent<T>();
        plat::GameObject* button = plat::GameObject::CreateUI("BtnAction", g);
        ui->BtnAction = button->AddComponent<plat::Button>();
        button->AddComponent<plat::Animator>()->SetController(ButtonController());
        ui->SliderTime = plat::GameObject::CreateUI("Slider", g)->AddComponent<plat::Slider>();
        // Loops over the addresses of the widget's own fields, so the assignment through the
        // pointer fills them in. Each bar gets its own object with a Fill image below it.
        for (auto* bar : {&ui->CurrentSlider, &ui->LevelUpSlide}) {
            plat::GameObject* b = plat::GameObject::CreateUI("Bar", g);
            plat::GameObject::CreateUI("Fill", b)->AddComponent<plat::Image>()->type =
                plat::ImageType::Filled;
            *bar = b->AddComponent<ProgressBar>();
        }
        // TimeTxt is also where both widgets show their production, which the later tests read
        // from it.
        for (auto* label : {&ui->LvTxt, &ui->TimeTxt, &ui->NumTxt, &ui->CostTxt}) {
            *label = plat::GameObject::CreateUI("Txt", g)->AddComponent<plat::Label>();
        }
        auto* feedbacks = g->AddComponent<UIFeedbacks>();
        // The widget plays get_fb when the action becomes affordable and upgrade_fb when it stops
        // being so.
        for (const char* name : {"get_fb", "upgrade_fb"}) feedbacks->_Feedbacks.emplace_back(Player(name, g));
        feedbacks->_Feedbacks.emplace_back(Player("FloatReward", g, true));
        feedbacks->_Feedbacks.emplace_back(Player("FloatGold", g, true));
        ui->Feedbacks = feedbacks;
        // The widget keeps only the names of its floating text players and looks the players up
        // when it plays them.
        ui->_FloatingRewardxtFB = "FloatReward";
        ui->_FloatingGoldTxtFB = "FloatGold";
        return ui;
    }
    // Counts add up over the widget's life and are not reset between checks. The name must exist,
    // as the result is used without a test.
    static int Plays(UIFeedbacks* f, const std::string& name) { return f->GetFB(name)->playCount(); }

    template <typename T>
    void SharedParts() {
        T* ui = Make<T>();
        // Levels are stored from zero and shown from one, so 2 gives "LVL 3"; the other two
        // arguments do not show in this label.
        ui->SetLv(2, 7, 9);
        EXPECT_EQ(ui->LvTxt->text, "LVL 3");
        // Counts below one are shown as "+1": 0 and -3 both give it, while 4 gives "+4".
        const std::pair<int, const char*> nums[] = {{0, "+1"}, {-3, "+1"}, {1, "+1"}, {4, "+4"}};
        for (auto [count, text] : nums) {
            ui->SetNum(count);
            EXPECT_EQ(ui->NumTxt->text, text) << count;
        }
        ui->SetCost(BNumber(12345.0));
        EXPECT_EQ(ui->CostTxt->text, "12,345");
        // The slider takes the share of the whole: 3 of 12 is 0.25.
        ui->SetProgress(3, 12);
        EXPECT_FLOAT_EQ(ui->SliderTime->value(), 0.25f);
        // A value above one fills the bar and goes no further.
        ui->SetCurrentSlider(1.5f);
        EXPECT_FLOAT_EQ(ui->CurrentSlider->FillAmount(), 1);
        ui->SetLevelUpSlider(0.4f);
        EXPECT_FLOAT_EQ(ui->LevelUpSlide->FillAmount(), 0.4f);

        // The first look is set without an effect; a change plays its sequence once, a repeat nothing.
        ui->BtnAction->SetInteractable(true);
        ui->InitActivated(false);
        // The animator's state is read after a frame has run, not straight after the call.
        engine_.Step();
        EXPECT_EQ(ui->BtnAction->gameObject()->template GetComponent<plat::Animator>()->CurrentState(),
                  "UpgradeIdle");
        // This repeats the look set by InitActivated, so neither sequence may play.
        ui->SetActivated(false);
        EXPECT_EQ(Plays(ui->Feedbacks.Get(), "get_fb") + Plays(ui->Feedbacks.Get(), "upgrade_fb"), 0);
        ui->SetActivated(true);
        EXPECT_TRUE(ui->BtnAction->interactable);
        EXPECT_EQ(Plays(ui->Feedbacks.Get(), "get_fb"), 1);
        ui->SetActivated(true);
        EXPECT_EQ(Plays(ui->Feedbacks.Get(), "get_fb"), 1);
        ui->SetActivated(false);
        EXPECT_FALSE(ui->BtnAction->interactable);
        EXPECT_EQ(Plays(ui->Feedbacks.Get(), "upgrade_fb"), 1);
        ui->InitActivated(true);
        engine_.Step();
        EXPECT_EQ(ui->BtnAction->gameObject()->template GetComponent<plat::Animator>()->CurrentState(),
                  "GetIdle");
        // Despite its name, grayState is expected to be true after the affordable look is set.
        EXPECT_TRUE(ui->grayState);

        // The caller passes the number already formatted; the widget adds only the plus sign.
        ui->PlayRewardFloatingFeedBack("1,200");
        EXPECT_EQ(ui->Feedbacks->GetFB("FloatReward")->FloatingText(), "+1,200");
        EXPECT_TRUE(ui->Feedbacks->GetFB("FloatReward")->IsPlaying());
        // The rate is shown without needless decimals: 2 gives "x2" and 1.5 gives "x1.5".
        ui->PlayRateFloatingFeedBack(2);
        EXPECT_EQ(ui->Feedbacks->GetFB("FloatGold")->FloatingText(), "x2");
        ui->PlayRateFloatingFeedBack(1.5f);
        EXPECT_EQ(ui->Feedbacks->GetFB("FloatGold")->FloatingText(), "x1.5");
        // The same call worked a moment ago, so the throw also shows that the name is looked up on
        // each play and not remembered.
        ui->_FloatingGoldTxtFB = "Missing";
        EXPECT_ANY_THROW(ui->PlayRateFloatingFeedBack(2));  // broken data: the template lacks the player
    }
};

TEST_F(BuildingWidgetsTest, ForgeAndMineshaftShareLabelsBarsLookAndFloatingTexts) {
    SharedParts<ForgeUI>();
    SharedParts<MineshaftUI>();
}

TEST_F(BuildingWidgetsTest, OnlyTheMineshaftsFirstLookSetsTheButton) {
    auto* forge = Make<ForgeUI>();
    auto* shaft = Make<MineshaftUI>();
    for (bool affordable : {false, true}) {
        // Each button starts opposite to the look about to be set, so a change can only come from
        // InitActivated. With affordable false both start interactable: the forge's stays so and
        // the mineshaft's is switched off.
        forge->BtnAction->SetInteractable(!affordable);
        shaft->BtnAction->SetInteractable(!affordable);
        forge->InitActivated(affordable);
        shaft->InitActivated(affordable);
        EXPECT_EQ(forge->BtnAction->interactable, !affordable);
        EXPECT_EQ(shaft->BtnAction->interactable, affordable);
    }
}

TEST_F(BuildingWidgetsTest, TheMineshaftsLooksIconBonusAndPlainProduction) {
    auto* ui = Make<MineshaftUI>();
    plat::GameObject* g = ui->gameObject();
    // Make builds only the parts both widgets have; these belong to the mineshaft, so the test
    // adds them itself.
    ui->_Unlocked = plat::GameObject::CreateUI("Unlocked", g);
    ui->_Ready = plat::GameObject::CreateUI("Ready", g);
    ui->AdsBonus = plat::GameObject::CreateUI("AdsBonus", g);
    ui->_ProductIcon = plat::GameObject::CreateUI("Icon", g)->AddComponent<plat::Image>();
    // The two looks exclude each other: each call shows its own object and hides the other.
    ui->SetUnlocked();
    EXPECT_TRUE(ui->_Unlocked->activeSelf());
    EXPECT_FALSE(ui->_Ready->activeSelf());
    ui->SetReady();
    EXPECT_FALSE(ui->_Unlocked->activeSelf());
    EXPECT_TRUE(ui->_Ready->activeSelf());
    ui->SetAdBonus(false);
    EXPECT_FALSE(ui->AdsBonus->activeSelf());
    ui->SetAdBonus(true);
    EXPECT_TRUE(ui->AdsBonus->activeSelf());
    // No frame runs before the check, so the mineshaft must write the number at once, where the
    // forge rolls to it.
    ui->SetProduction(BNumber(1234567.0));
    EXPECT_EQ(ui->TimeTxt->text, BNumber(1234567.0).ToString());
    plat::Sprite sprite;
    sprite.name = "Gold";
    ui->SetProductIcon(sprite);
    ASSERT_TRUE(ui->_ProductIcon->sprite().has_value());
    EXPECT_EQ(ui->_ProductIcon->sprite()->name, "Gold");
}

TEST_F(BuildingWidgetsTest, TheForgesProductionRollsToEachNewValueOnly) {
    ::plat::LogCapture
        expectedErrors;  // no package here: the missing curve is reported and the roll is linear
    auto* ui = Make<ForgeUI>();
    ui->SetProduction(BNumber(1200.0));  // from the zero shown before
    // Halfway, the label must show neither the start nor the end value; after 1.1 seconds in all
    // it must have arrived.
    engine_.StepSeconds(0.5);
    EXPECT_NE(ui->TimeTxt->text, "1,200");
    EXPECT_NE(ui->TimeTxt->text, "0");
    engine_.StepSeconds(0.6);
    EXPECT_EQ(ui->TimeTxt->text, "1,200");
    // Lets the first roll run out completely, so that it cannot write over the marker text set
    // next.
    engine_.StepSeconds(1.5);
    // A roll would replace this text even if it went from 1,200 to 1,200, so the marker surviving
    // proves that none was started.
    ui->TimeTxt->SetText("unchanged");
    ui->SetProduction(BNumber(1200.0));  // the same value starts no roll
    engine_.StepSeconds(1.5);
    EXPECT_EQ(ui->TimeTxt->text, "unchanged");
    // A lower value rolls as well, so the label also follows production downwards.
    ui->SetProduction(BNumber(600.0));
    engine_.StepSeconds(2.1);
    EXPECT_EQ(ui->TimeTxt->text, "600");
    EXPECT_EQ(ui->m_CachedGoldRates, BNumber(600.0));
}

// Every world widget: a template on its unit, cloned under the parent of its root mode, shown at the unit,
// destroyed with it while the template stays.
template <typename T>
class WorldWidgetLifeTest : public WidgetTest {};
using WidgetTypes =
    ::testing::Types<CannonUI, CharacterUI, DropNumUI, MineralUI, MineStoneUI, SelectionUI, ChestInGameUI,
                     GateChestInGameUI, NextMineUI, ShaftInGameUI, ForgeUI, MineshaftUI>;
// Runs the test below once for each type in WidgetTypes; a new world widget is covered only after
// it is added to that list.
TYPED_TEST_SUITE(WorldWidgetLifeTest, WidgetTypes);

// Plays the part of a unit that owns a widget. The ui field first refers to the template and from
// Start on to the clone, so it has to be set before the first frame runs.
template <typename T>
class Holder : public plat::Component {
public:
    plat::Ref<T> ui;

protected:
    void Start() override {
        ui = ui->New(transform());
        ui->Activate(transform()->position() + glm::vec3(0, 1, 0));
    }
    void OnDestroy() override {
        // The reference reads as null once its widget is gone, so a clone that was destroyed
        // earlier is not destroyed again.
        if (T* w = ui.Get()) w->DestroyInstance();
    }
};

TYPED_TEST(WorldWidgetLifeTest, ClonedPerRootModePlacedAtItsUnitAndDestroyedWithIt) {
    auto* world = plat::GameObject::CreateUI("WorldCanvas")->AddComponent<plat::Canvas>();
    world->renderMode = plat::RenderMode::WorldSpace;
    auto* overlay = plat::GameObject::CreateUI("DefaultCanvas")->AddComponent<plat::Canvas>();
    // Both canvases are registered before any unit starts, because cloning picks the parent from
    // them according to the root mode.
    Environment::SetWorldCanvas(world);
    Environment::SetDefaultCanvas(overlay);
    int n = 0;
    for (SceneRootMode mode :
         {SceneRootMode::ThreeDOverlay, SceneRootMode::Default, SceneRootMode::InPlace}) {
        plat::GameObject* unit = plat::GameObject::Create("Unit" + std::to_string(n++));
        unit->transform()->SetPosition({2, 0, 3});
        plat::GameObject* widget = plat::GameObject::CreateUI("Widget", unit);
        // The template is inactive, so the clone can be active later only because the widget's own
        // calls switched it on.
        widget->SetActive(false);
        TypeParam* templ = widget->AddComponent<TypeParam>();
        templ->RootMode = mode;
        auto* holder = unit->AddComponent<Holder<TypeParam>>();
        holder->ui = templ;
        // Start runs within this step and swaps the template for its clone.
        this->engine_.Step();
        TypeParam* clone = holder->ui.Get();
        // If Start had not run, the field would still hold the template and the checks below would
        // test the wrong object.
        ASSERT_NE(clone, templ);
        plat::Transform* expected = mode == SceneRootMode::ThreeDOverlay ? world->transform()
                                    : mode == SceneRootMode::Default     ? overlay->transform()
                                                                         : unit->transform();
        EXPECT_EQ(clone->transform()->parent(), expected);
        EXPECT_TRUE(clone->IsInstance());
        EXPECT_EQ(clone->Template(), "Widget");
        EXPECT_TRUE(clone->gameObject()->activeSelf());
        // The unit's (2, 0, 3) plus the holder's offset (0, 1, 0). This is a world position, so it
        // must be the same under all three parents.
        EXPECT_EQ(clone->transform()->position(), glm::vec3(2, 1, 3));
        // Taken before the unit goes, because the holder and its reference go with it. In the two
        // canvas modes the clone is not below the unit, so it disappears only through the holder's
        // OnDestroy.
        plat::Ref<TypeParam> cloneRef(clone);
        plat::Object::Destroy(unit);
        // Destruction is not checked straight after the call; the frames give it time to finish.
        this->engine_.StepFrames(2);
        EXPECT_FALSE(cloneRef);
    }
}

}  // namespace
