// The data handlers over the real store and the shipped tables.
#include <gtest/gtest.h>

#include "framework/core/Exceptions.hpp"
#include "state/TypeHandler.hpp"
#include "tests/state/StateFixture.hpp"

namespace ore::test {
namespace {

// Drives the data handlers through their public calls and checks two things: the value each call
// returns and the JSON text that reaches the preferences store. The handlers are reached through
// their singletons, so the StateTest fixture supplies the store, the clock and the restart between
// them. Some checks restart in the middle, to prove that a value came back from stored text and
// not from memory. The unit conversions are static functions without state, so they run as a plain
// test without the fixture.
TEST_F(StateTest, ChangePropRefusesADecreaseTheCountCannotCover) {
    auto& props = PropHandler::Instance();
    ASSERT_TRUE(props.ChangeProp(201, 3, true));
    // With 3 held, -5 would leave -2, so the call returns false and the count stays 3. After the
    // +2 below the count is 5 and the same -5 lands exactly on 0, which is allowed.
    EXPECT_FALSE(props.ChangeProp(201, -5, true));
    EXPECT_EQ(props.GetProp(201)->Num, 3);
    ASSERT_TRUE(props.ChangeProp(201, 2, true));
    EXPECT_TRUE(props.ChangeProp(201, -5, true));
    EXPECT_EQ(props.GetProp(201)->Num, 0);
    EXPECT_TRUE(props.ChangeProp(303, 2, true));
    // A record that drops to zero stays in the store with Num 0. Prop 303 had no record before,
    // and a positive change creates one.
    EXPECT_EQ(Stored("PropRepo"), R"({"201":{"Id":201,"Num":0},"303":{"Id":303,"Num":2}})");
    // An unknown id still yields a usable record with a zero count, so callers may read Num
    // without a null check.
    EXPECT_EQ(props.GetProp(999)->Num, 0);
    EXPECT_FALSE(PropRepo::Instance().Contains(999));  // a read does not store
}

TEST_F(StateTest, GridCellsTellEmptyFromNeverSaved) {
    auto& cells = SceneInfosHandler::Instance();
    // The key joins x and y with an underscore and z with a comma; negative coordinates keep their
    // sign.
    EXPECT_EQ(SceneInfosHandler::CellKey({2, 5, 1}), "2_5,1");
    EXPECT_EQ(SceneInfosHandler::CellKey({-1, 0, -3}), "-1_0,-3");
    cells.SetInfoAt({0, 1, 1}, nullptr, true);
    // A cell saved as null and a cell never saved both read as nullptr, so ContainsInfoAt is the
    // call that tells them apart.
    EXPECT_EQ(cells.GetInfoAt({0, 1, 1}), nullptr);
    EXPECT_EQ(cells.GetInfoAt({0, 1, 2}), nullptr);
    EXPECT_TRUE(cells.ContainsInfoAt({0, 1, 1}));
    EXPECT_FALSE(cells.ContainsInfoAt({0, 1, 2}));
    // Shared records: a change through the handed-out record is in the repository.
    auto info = std::make_shared<SceneGridInfo>();
    cells.SetInfoAt({0, 2, 2}, info, false);
    cells.GetInfoAt({0, 2, 2})->HP = 42;
    // HP was changed after SetInfoAt and the record was not set again, so 42 survives the restart
    // only if SaveInfo serializes the very object that was handed out.
    cells.SaveInfo();
    Restart();
    EXPECT_EQ(SceneInfosHandler::Instance().GetInfoAt({0, 2, 2})->HP, 42);
    SceneInfosHandler::Instance().Clear();
    // Clear writes too: the stored text is an empty object without a separate save.
    EXPECT_EQ(Stored("SceneGridRepo"), "{}");
}

TEST(TypeHandlerKinds, ConversionsAndRejections) {
    const std::pair<LevelUnitType, ResourceItem> units[] = {
        {LevelUnitType::Zombie, ResourceItem::Zombie}, {LevelUnitType::Bomb, ResourceItem::Bomb},
        {LevelUnitType::Prop, ResourceItem::Prop},     {LevelUnitType::Coin, ResourceItem::Coin},
        {LevelUnitType::Gem, ResourceItem::Gem},       {LevelUnitType::Chest, ResourceItem::Chest}};
    for (auto [u, r] : units) EXPECT_EQ(TypeHandler::LevelUnitType2ResourceItem(u), r);
    // This direction is many-to-one: resources 3, 10, 12 and 13 all become unit 5, so converting
    // there and back does not recover the resource.
    const std::pair<int, int> resources[] = {{1, 9},  {2, 10}, {3, 5},  {4, 11}, {6, 8},  {9, 9}, {10, 5},
                                             {11, 8}, {12, 5}, {13, 5}, {14, 9}, {15, 6}, {16, 6}};
    for (auto [r, u] : resources) {
        EXPECT_EQ(static_cast<int>(TypeHandler::ResourceItem2LevelUnitType(static_cast<ResourceItem>(r))), u)
            << r;
    }
    try {
        TypeHandler::LevelUnitType2ResourceItem(LevelUnitType::Capsule);
        // FAIL covers the case where nothing is thrown; the catch form is used because the message
        // text is checked as well as the type.
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "异常单位转换: Capsule");
    }
    for (int r : {5, 7, 8, 17, 40}) {
        EXPECT_THROW(TypeHandler::ResourceItem2LevelUnitType(static_cast<ResourceItem>(r)), ArgumentException)
            << r;
    }
    EXPECT_TRUE(TypeHandler::ShouldSaveCoords(LevelUnitType::MineshaftStone));
    EXPECT_FALSE(TypeHandler::ShouldSaveCoords(LevelUnitType::Zombie));
    EXPECT_TRUE(TypeHandler::IsPickUps(LevelUnitType::Chest));
    EXPECT_TRUE(TypeHandler::IsSpeedOrProfitProps(305));
    EXPECT_FALSE(TypeHandler::IsSpeedOrProfitProps(204));
}

TEST_F(StateTest, ChapterRowsClampTheLevel) {
    const auto& handler = ChapterHandler::Instance();
    const auto& rows = handler.GetByChapter(0);
    ASSERT_FALSE(rows.empty());
    // Only the level is clamped: 99 gives the last row and -1 the first, while an unknown chapter
    // throws.
    EXPECT_EQ(handler.GetByChapterAndLv(0, 99), rows.back());
    EXPECT_EQ(handler.GetByChapterAndLv(0, -1), rows.front());
    EXPECT_THROW(handler.GetByChapter(40), std::out_of_range);
}

TEST_F(StateTest, GoodsDefaultsPurchasesAndTheChapterChestDraw) {
    auto& goods = GoodsHandler::Instance();
    const GoodsData pack = goods.GetChapterGoods(0);
    EXPECT_EQ(pack.Id, "LEVEL_PACK_5");
    // An unbought pack ends one day (86400 s) after the current time, so ten seconds later the
    // same query answers kStart + 86410.
    EXPECT_EQ(pack.EndTime, kStart + 86400);  // floats with the clock until bought
    clock->AdvanceSeconds(10);
    EXPECT_EQ(goods.GetGoods("LEVEL_PACK_5").EndTime, kStart + 86410);
    EXPECT_TRUE(goods.BuyGoods("GEM_4"));  // LimitTimes 0 stays 0
    EXPECT_EQ(GoodsRepo::Instance().Get("GEM_4").LimitTimes, 0);

    goods.UpdateChestGoods(0);
    const std::string afterFirst = Stored("AccuDrawRepo");
    EXPECT_NE(afterFirst, "");
    // The second call for chapter 0 must leave the draw counters as they were; a redraw would show
    // up as different text.
    goods.UpdateChestGoods(0);
    EXPECT_EQ(Stored("AccuDrawRepo"), afterFirst);  // drawn once per chapter
    EXPECT_EQ(ShopRepo::Main().ChestChapter, 0);
    const auto slots = goods.GetChestGoods();
    ASSERT_EQ(slots.size(), 3u);
    // The slot at index 1 has the id suffix 2 but ChestGoodsId 1: the id counts from one, the
    // goods id from zero.
    EXPECT_EQ(slots[1].Id, "chest_2");
    EXPECT_EQ(slots[1].ChestGoodsId, 1);
    EXPECT_EQ(slots[1].LimitTimes, 2);  // free + ad times
    EXPECT_NE(slots[1].ChestId, -1);
    EXPECT_EQ(goods.GetColor(BNumber::FromValue(5), BNumber::FromValue(5)), (Color{1, 1, 1, 1}));
    // An amount of 4 against 5 falls short and changes the colour; equal amounts count as enough
    // and give plain white.
    EXPECT_EQ(goods.GetColor(BNumber::FromValue(4), BNumber::FromValue(5)).r, 0.9529412f);
}

TEST_F(StateTest, GuideStepsAreStoredAtOnce) {
    auto& guide = GuideHandler::Instance();
    EXPECT_EQ(guide.GetData("1001").StepIndex, 0);
    guide.SetToIndex("1001", 3);
    EXPECT_EQ(Stored("GuideRepo"), R"({"1001":{"GroupId":"1001","StepIndex":3}})");
}

}  // namespace
}  // namespace ore::test
