// The collectable items over a small mine: what a pick shows, what it sends, when the gain is credited, and
// how an item ends; barrels burst into their content; express barrels go through their offer; an item chest
// opens one reveal.
#include <gtest/gtest.h>

#include "state/PropModel.hpp"
#include "state/TutorialServices.hpp"
#include "state/services/EffectsService.hpp"
#include "tests/state/commands/CommandsFixture.hpp"
#include "tests/world/PickUpFixture.hpp"
#include "ui/sceneui/DropNumUI.hpp"
#include "world/pickups/DropAmountUnit.hpp"
#include "world/pickups/DropChest.hpp"

using namespace ore;
using namespace ore::test;

namespace {

// Each test drops an item or barrel through the summoner, picks it, steps the engine and checks
// what was sent, credited and left in the scene. An amount item's pick sends a fly message, which
// the base fixture stores in flights and answers after flightSeconds; the gain waits until that
// answer or a loss of focus. Barrels are observed through the SummonMsg they send, and the chest
// through a fake screen service. The delays checked here run on engine time, so the order of picks
// and steps is part of each test.
class PickUpsTest : public PickUpTest {
protected:
    // The base SetUp calls this before it opens the package, so the miner's template is already
    // there when a barrel bursts.
    void WriteExtraTemplates() override {
        WriteUnit(LevelUnitType::Zombie, "Miner_Lv01", UnitDoc("Miner_Lv01", "TestMiner"));
    }
    // Gives an empty text for an item that is no amount unit, has no label, or whose label is not
    // instantiated, so a missing label shows up as a failed comparison instead of a null access.
    static std::string LabelText(BasePickUpUnit* item) {
        auto* unit = dynamic_cast<DropAmountUnit*>(item);
        DropNumUI* label = unit ? unit->_DropNumUI.Get() : nullptr;
        return label && label->IsInstance() && label->_TxtNumStatic ? label->_TxtNumStatic->text : "";
    }
};

TEST_F(PickUpsTest, AmountItemsShowFlyAndCreditTheirGainOnLanding) {
    auto& props = RuntimeApp::Instance().GetModel<PropModel>();
    auto& currency = RuntimeApp::Instance().GetModel<CurrencyModel>();
    struct Case {
        LevelUnitType type;
        const char* key;
        const char* num;
        int32_t subType;
        // Reads the balance anew at each call, so the same function serves before the pick, in
        // flight and after landing.
        std::function<BNumber()> held;
    } cases[] = {
        {LevelUnitType::Coin, "DropCoin_1x1", "1200", 0, [&] { return currency.GoldCoins().Value(); }},
        {LevelUnitType::Gem, "DropGem_1x1", "5", 0, [&] { return currency.Gems().Value(); }},
        {LevelUnitType::Prop, "DropElixir_Green_1x1", "2", static_cast<int32_t>(PropItem::ElexirGreen),
         [&] { return BNumber(static_cast<double>(props.ElexirGreenItem().Value())); }},
    };
    // The cases take columns 0, 1 and 2 of the first row, exactly the three cells the fixture
    // level has there.
    int column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        flights.clear();
        BasePickUpUnit* item = Drop(c.type, c.key, {0, 0, column++}, c.num, c.subType);
        ASSERT_NE(item, nullptr);
        // The raw pointer dangles once the death feedback has destroyed the item; this reference
        // turns null instead and can still be asked at the end.
        plat::Ref<BasePickUpUnit> alive(item);
        const SceneGridInfo& info = *item->GridInfo();
        // A coin's amount is its drop production (drop bonuses included); the others carry their own amount.
        const std::string amount =
            c.type == LevelUnitType::Coin ? EffectsService::GetDropProduction(info) : c.num;
        // The coin label shows the parsed number in its formatted form, while gems and elixirs
        // show their text as given, such as "5". The floating text is the same string with a plus
        // in front.
        const std::string shown =
            c.type == LevelUnitType::Coin ? BNumber::Parse(amount).ToString(true) : amount;
        EXPECT_EQ(LabelText(item), shown);
        EXPECT_TRUE(item->IsCollectable());
        const BNumber before = c.held();

        item->Pick();
        item->Pick();  // the same swipe passes it again: the collider is off, nothing more is sent
        EXPECT_FALSE(item->IsCollectable());
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(Feedback(item, "Float")->FloatingText(), "+" + shown);
        EXPECT_TRUE(Feedback(item, "Pick")->IsPlaying());
        EXPECT_EQ(c.held(), before);  // flying: not yet credited
        EXPECT_EQ(PendingGains::Count(), 1u);

        // 0.55 s covers both the landing at 0.5 s and the 0.25 s death feedback, so the credit and
        // the item's end can be checked together.
        engine->StepSeconds(flightSeconds + 0.05);
        EXPECT_EQ(PendingGains::Count(), 0u);
        EXPECT_EQ(c.held(), before + BNumber::Parse(amount));
        EXPECT_EQ(alive.Get(), nullptr);  // the death feedback ended the object
    }
    EXPECT_TRUE(TutorialServices::TempStorage().GetTempBool("PickCoin"));
}

TEST_F(PickUpsTest, AGainInFlightIsCreditedWhenFocusIsLost) {
    BasePickUpUnit* coin = Drop(LevelUnitType::Coin, "DropCoin_1x1", {0, 1, 1}, "30");
    const BNumber before = Gold();
    // The expected gain is the drop production of the coin's record, not the "30" it was dropped
    // with. It is read before the pick, while the coin surely exists.
    const BNumber amount = BNumber::Parse(EffectsService::GetDropProduction(*coin->GridInfo()));
    coin->Pick();
    EXPECT_EQ(Gold(), before);
    // The event is handled in the single step that follows, well before the landing due 0.5 s
    // after the pick, so the credit can only come from the focus loss.
    static_cast<plat::HeadlessHost&>(engine->Host()).Inject({plat::PlatformEvent::Kind::FocusLost});
    engine->Step();
    EXPECT_EQ(Gold(), before + amount);
    engine->StepSeconds(1.0);  // the late landing credits nothing twice
    EXPECT_EQ(Gold(), before + amount);
}

TEST_F(PickUpsTest, AnItemChestOpensOneRevealAndDiesWhenItEnds) {
    auto screens = std::make_shared<FakeScreens>();
    ScreenService::Set(screens);
    // The cast keeps a null result null, so the assertion after it still catches a failed drop.
    auto* chest =
        static_cast<DropChest*>(Drop(LevelUnitType::Chest, "ItemChest_Wood_1x1", {0, 0, 2}, "1", 1));
    ASSERT_NE(chest, nullptr);
    chest->Pick();
    chest->Pick();  // a swipe crossing it again before the reveal covers the screen
    engine->StepFrames(3);
    chest->Pick();
    // Two picks came before any frame and one came three frames later, yet there is one list and
    // one reveal: an open reveal blocks both kinds of repeat.
    EXPECT_EQ(screens->Calls, (std::vector<std::string>{"list", "reveal"}));
    EXPECT_TRUE(chest->IsCollectable());  // still found by the autosave while its reveal is open
    EXPECT_FALSE(Feedback(chest, "Pick")->IsPlaying());
    ASSERT_FALSE(screens->Reveals.back().Rewards.empty());

    const BNumber before = Gold();
    // Closing the reveal is what ends the chest: it stops being collectable and its death feedback
    // starts within this call, with no engine step between.
    screens->CloseRevealAndList();
    EXPECT_FALSE(chest->IsCollectable());
    EXPECT_TRUE(Feedback(chest, "Pick")->IsPlaying());
    EXPECT_EQ(screens->Lists.size(), 1u);
    (void)before;
    ScreenService::Set(nullptr);
}

TEST_F(PickUpsTest, ABarrelBurstsIntoItsMinerAfterItsDelay) {
    Messages::CannonShootBarrelMsg shot;
    RuntimeBarrelData data{"Barrel_Green_1x1", "Miner_Lv01", LevelUnitType::Zombie, 0, 1, "1", false};
    shot.Payload = data;
    shot.DropPos = grid->FindSegmentGridPos({0, 1, 0});
    shot.DropCoords = {0, 1, 0};
    shot.ShootPos = shot.DropPos + glm::vec3(0, 0, -3);
    auto* barrel = summoner->CallBarrel(shot)->GetComponent<BasePickUpUnit>();
    std::vector<Messages::SummonMsg> summons;
    // The handler only copies messages into a local vector it holds by reference, so the
    // registration must not outlive this test. The miner checked below is built by the world code.
    auto reg = plat::EventBus::Register<Messages::SummonMsg>([&](const auto& m) { summons.push_back(m); });
    barrel->Pick();
    engine->StepSeconds(0.25);
    EXPECT_TRUE(summons.empty());  // its delay is 0.3 s
    // 0.25 s plus 0.1 s makes 0.35 s, just past the delay of 0.3 s set in the barrel's template.
    engine->StepSeconds(0.1);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].Key, "Miner_Lv01");
    EXPECT_EQ(summons[0].UnitType, LevelUnitType::Zombie);
    EXPECT_EQ(summons[0].Coords, glm::ivec3(0, 1, 0));
    EXPECT_EQ(summons[0].Position, shot.DropPos);
    auto* miners = grid->FindNodeBySegment(SceneGrid::SegmentNode::Characters, 0);
    ASSERT_EQ(miners->childCount(), 1);
    auto* miner = miners->GetChild(0)->gameObject()->GetComponent<TestMiner>();
    // A summoned miner is initialised with true, whereas one restored by a level load gets false.
    EXPECT_EQ(miner->calls, (std::vector<std::string>{"init 1 (0,0,0) true", "appear false"}));
    reg.Unregister();
}

TEST_F(PickUpsTest, AnExpressBarrelWithoutItsOfferScreenStaysAndSaysWhy) {
    Messages::CannonShootBarrelMsg shot;
    // The final true marks the barrel as express; no screen service is set in this test, so the
    // offer has nowhere to open.
    shot.Payload =
        RuntimeBarrelData{"Barrel_Normal_1x1", "Miner_Lv01", LevelUnitType::Zombie, 0, 1, "1", true};
    shot.DropPos = grid->FindSegmentGridPos({0, 0, 0});
    auto* barrel = summoner->CallBarrel(shot)->GetComponent<BasePickUpUnit>();
    plat::LogCapture log;
    std::vector<Messages::SummonMsg> summons;
    auto reg = plat::EventBus::Register<Messages::SummonMsg>([&](const auto& m) { summons.push_back(m); });
    barrel->Pick();
    // Half a second leaves time for a delayed burst to show itself. None may come, and the barrel
    // stays collectable so that it can be picked again.
    engine->StepSeconds(0.5);
    EXPECT_TRUE(log.Contains("The express barrel Barrel_Normal_1x1 cannot open its offer"));
    EXPECT_TRUE(barrel->IsCollectable());
    EXPECT_TRUE(summons.empty());
    reg.Unregister();
}

}  // namespace
