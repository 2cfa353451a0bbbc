// The testers' panel, typed into and tapped: the jump's checks and its reset of the run, the item, currency
// and card grants with their caps, and bad input that is logged and changes nothing.
#include "platform/core/Log.hpp"
#include "state/ChapterHandler.hpp"
#include "state/DictRepositories.hpp"
#include "state/PropHandler.hpp"
#include "state/rules/CardHandler.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "ui/debug/GMView.hpp"

namespace ore {
namespace {

// Keeps the text of Error lines only, in the order they arrive; a message at another level passes
// through Write without a trace.
class ErrorLines final : public plat::ILogSink {
public:
    std::vector<std::string> lines;
    void Write(plat::LogLevel level, std::string_view message) override {
        if (level == plat::LogLevel::Error) lines.emplace_back(message);
    }
};

class DebugPanelTest : public test::FeatureScreensTest {
protected:
    void SetUp() override {
        FeatureScreensTest::SetUp();
        RegisterDebugPanel();
        // The sink is attached before the panel opens, so errors logged while opening are kept
        // too. TearDown needs the same pointer to take it off again.
        errors = std::make_shared<ErrorLines>();
        plat::Log::AddSink(errors);
        // The hook is set through a static call and captures this fixture, so TearDown has to
        // clear it before the fixture is destroyed; otherwise it would be left with a dangling
        // pointer.
        GMView::SetReloadGame([this] { ++reloads; });
        // The cast gives null both when no panel opened and when it is of another type, and the
        // ASSERT below stops the test in either case.
        view = dynamic_cast<GMView*>(plat::PanelKit::OpenPanel("GMView", plat::PanelLevel::View));
        Step();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        GMView::SetReloadGame(nullptr);
        plat::Log::RemoveSink(errors);
        FeatureScreensTest::TearDown();
    }
    void Fill(const plat::Ref<plat::InputField>& field, const std::string& text) {
        field->SetText("");
        TypeInto(field, text);
    }
    // Empty until the first error. A line stays the last one until a newer error replaces it, so
    // neighbouring cases in the tables below expect different texts.
    std::string LastError() const { return errors->lines.empty() ? "" : errors->lines.back(); }

    GMView* view = nullptr;
    std::shared_ptr<ErrorLines> errors;
    int reloads = 0;
};

TEST_F(DebugPanelTest, TheJumpChecksItsInputAndResetsTheRun) {
    ::plat::LogCapture expectedErrors;  // each refused input is reported
    // Levels count from 0, so levels - 1 is the last one accepted and levels itself is the first
    // one refused.
    const auto levels = static_cast<int>(ChapterHandler::Instance().GetByChapter(0).size());
    struct Case {
        std::string chapter, level, error;
    };
    // Each case trips a different check: a chapter that is no number, a level that is no whole
    // number, a chapter that parses but is negative, and a level one past the end.
    for (const Case& c :
         {Case{"x", "1", "章节异常"}, Case{"0", "1.5", "关卡异常"}, Case{"-1", "0", "章节或关卡数值异常"},
          Case{"0", std::to_string(levels), "关卡数值超过最大数量"}}) {
        SCOPED_TRACE(c.chapter + "/" + c.level);
        Fill(view->InputField_Chapters, c.chapter);
        Fill(view->InputField_Levels, c.level);
        Tap(view->BtnAction_ChapterLevels);
        EXPECT_EQ(LastError(), c.error);
        EXPECT_EQ(reloads, 0);
        EXPECT_EQ(Home().CurrentLv.Value(), 0);
    }
    // Non-zero values are planted so that the zeros expected after the jump show a reset and not
    // just the initial state.
    Home().SummonCnt.Set(7);
    Home().CurrentSegment.Set(1);
    Fill(view->InputField_Chapters, "0");
    Fill(view->InputField_Levels, std::to_string(levels - 1));
    Tap(view->BtnAction_ChapterLevels);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(Home().CurrentLv.Value(), levels - 1);
    EXPECT_EQ(Home().CurrentSegment.Value(), 0);
    EXPECT_EQ(Home().SummonCnt.Value(), 0);
    EXPECT_EQ(Home().SceneUnitCnt.Value(), 0);
}

TEST_F(DebugPanelTest, GrantsFollowTheirInputAndTheirCaps) {
    ::plat::LogCapture expectedErrors;  // each refused input is reported
    const int64_t before = PropHandler::Instance().GetProp(201)->Num;
    Fill(view->InputField_Props, "7，201，5");  // full-width commas
    Tap(view->BtnAction_Props);
    // The second value picks the item and the third is the amount added, so item 201 gains exactly
    // 5.
    EXPECT_EQ(PropHandler::Instance().GetProp(201)->Num, before + 5);
    // The first text lacks its third value, the second names an unknown item, and the third has
    // letters for the id, which counts as a format error like the first.
    for (auto [text, error] : {std::pair{"7,201", "输入参数格式异常"},
                               {"7,99999,1", "不存在该道具Id: 99999"},
                               {"7,abc,1", "输入参数格式异常"}}) {
        Fill(view->InputField_Props, text);
        Tap(view->BtnAction_Props);
        EXPECT_EQ(LastError(), error);
    }
    EXPECT_EQ(PropHandler::Instance().GetProp(201)->Num, before + 5);

    const BNumber coins = Currency().GoldCoins().Value();
    Fill(view->InputField_Coins, "1.5K");
    Tap(view->BtnAction_Coins);
    EXPECT_EQ(Currency().GoldCoins().Value(), coins + BNumber(1500));
    Fill(view->InputField_Coins, "12q");  // malformed: logged, nothing changes
    Tap(view->BtnAction_Coins);
    EXPECT_EQ(Currency().GoldCoins().Value(), coins + BNumber(1500));
    EXPECT_FALSE(LastError().empty());

    // The amount asked for is cut to the table's final gem count, so the stored value is the cap
    // and not 99999.
    Fill(view->InputField_PiggyGems, "99999");
    Tap(view->BtnAction_PiggyGems);
    EXPECT_EQ(Currency().PiggyGems().Value(), BNumber(Benrow::Tables()->TbDataConfig()->PiggyBankFinalGem()));

    // The number of level rows is the highest level a card can be given: with 20 rows, for
    // example, the 99 typed below would become 20.
    const auto rows = static_cast<int32_t>(Benrow::Tables()->TbCardLevelUp()->Get(1)->LevelInfo.size());
    Fill(view->InputField_Cards_Id, "1");
    Fill(view->InputField_Cards_Level, "99");
    Tap(view->BtnAction_Cards);
    EXPECT_EQ(CardHandler::Instance().GetCard(1).Lv, rows);
    Fill(view->InputField_Cards_Id, "424242");
    Tap(view->BtnAction_Cards);
    EXPECT_EQ(LastError(), "不存在该卡牌Id: 424242");

    Tap(view->BtnClose);
    EXPECT_EQ(plat::PanelKit::FindPanel("GMView"), nullptr);
}

}  // namespace
}  // namespace ore
