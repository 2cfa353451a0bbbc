/*
 * Turns text typed into the test panel into changes of game state. Click handlers read their
 * fields through TextOf, convert them with Integer, Split or Amount, and then either set model
 * values directly or send a command. The level reload is a callback held outside the panel in a
 * static, so it can be registered before a panel exists and is shared by all instances.
 */
#include "ui/debug/GMView.hpp"

#include <charconv>
#include <optional>

#include "config/Benrow.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/PanelKit.hpp"
#include "state/ChapterHandler.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DictRepositories.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/Messages.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/UnitCommands.hpp"
#include "state/home/HomeModel.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/services/EffectsService.hpp"
#include "ui/screen/DebugPanelEntry.hpp"

namespace ore {

namespace {

// A function-local static is built on first use, so registration does not depend on the
// initialisation order of other files.
std::function<void()>& Reload() {
    static std::function<void()> reload;
    return reload;
}

// A field that is not bound reads as empty text, so the handlers treat it like one left blank.
std::string TextOf(const plat::Ref<plat::InputField>& f) {
    return f ? f->text() : std::string();
}

std::optional<int64_t> Integer(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number in range: "12a" leaves characters over, and "+5", " 5" and
    // an overflowing value fail too. "-5" is accepted, so callers that need a positive number test
    // for it themselves.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The index runs one past the last character so that the final part is pushed as well. Empty
    // parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty part.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

void GMView::DescribeFields(plat::FieldList<GMView>& f) {
    using V = GMView;
    f.Field("InputField_Chapters", &V::InputField_Chapters)
        .Field("InputField_Levels", &V::InputField_Levels)
        .Field("BtnAction_ChapterLevels", &V::BtnAction_ChapterLevels)
        .Field("InputField_Props", &V::InputField_Props)
        .Field("BtnAction_Props", &V::BtnAction_Props)
        .Field("InputField_Coins", &V::InputField_Coins)
        .Field("BtnAction_Coins", &V::BtnAction_Coins)
        .Field("InputField_Gems", &V::InputField_Gems)
        .Field("BtnAction_Gems", &V::BtnAction_Gems)
        .Field("InputField_PiggyGems", &V::InputField_PiggyGems)
        .Field("BtnAction_PiggyGems", &V::BtnAction_PiggyGems)
        .Field("InputField_Cards_Id", &V::InputField_Cards_Id)
        .Field("InputField_Cards_Level", &V::InputField_Cards_Level)
        .Field("InputField_Cards_Count", &V::InputField_Cards_Count)
        .Field("BtnAction_Cards", &V::BtnAction_Cards)
        .Field("InputField_Roles_Level", &V::InputField_Roles_Level)
        .Field("BtnAction_Roles", &V::BtnAction_Roles)
        .Field("BtnAction_GreenBarrel", &V::BtnAction_GreenBarrel)
        .Field("BtnAction_GoldenBarrel", &V::BtnAction_GoldenBarrel)
        .Field("BtnClose", &V::BtnClose);
}

void GMView::SetReloadGame(std::function<void()> reload) {
    Reload() = std::move(reload);
}

void GMView::Awake() {
    OnClick(BtnAction_ChapterLevels, [this] { OnBtnChapterLevelsClick(); });
    OnClick(BtnAction_Props, [this] { OnBtnPropsClick(); });
    OnClick(BtnAction_Coins, [this] { OnBtnCoinsClick(); });
    OnClick(BtnAction_Gems, [this] { OnBtnGemsClick(); });
    OnClick(BtnAction_PiggyGems, [this] { OnBtnPiggyGemsClick(); });
    OnClick(BtnAction_Cards, [this] { OnBtnCardsClick(); });
    OnClick(BtnAction_Roles, [this] { OnBtnRolesClick(); });
    OnClick(BtnAction_GreenBarrel, [this] { OnBtnGreenBarrelClick(); });
    OnClick(BtnAction_GoldenBarrel, [this] { OnBtnGoldenBarrelClick(); });
    OnClick(BtnClose, [this] { CloseSelf(); });
}

void GMView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
}

void GMView::ClearUIComponents() {
    InputField_Chapters = InputField_Levels = InputField_Props = InputField_Coins = InputField_Gems =
        InputField_PiggyGems = InputField_Cards_Id = InputField_Cards_Level = InputField_Cards_Count =
            InputField_Roles_Level = nullptr;
    BtnAction_ChapterLevels = BtnAction_Props = BtnAction_Coins = BtnAction_Gems = BtnAction_PiggyGems =
        BtnAction_Cards = BtnAction_Roles = BtnAction_GreenBarrel = BtnAction_GoldenBarrel = BtnClose =
            nullptr;
    View::ClearUIComponents();
}

void GMView::OnBtnChapterLevelsClick() {
    const auto chapter = Integer(TextOf(InputField_Chapters));
    if (!chapter) {
        plat::Log::Error("章节异常");
        return;
    }
    const auto level = Integer(TextOf(InputField_Levels));
    if (!level) {
        plat::Log::Error("关卡异常");
        return;
    }
    if (*chapter < 0 || *level < 0) {
        plat::Log::Error("章节或关卡数值异常");
        return;
    }
    // Levels count from 0 here: a chapter with 10 levels accepts 0 to 9, and one without levels
    // accepts none.
    if (*level >= static_cast<int64_t>(
                      ChapterHandler::Instance().GetByChapter(static_cast<int32_t>(*chapter)).size())) {
        plat::Log::Error("关卡数值超过最大数量");
        return;
    }
    // Every check is above this line, so rejected input leaves the current progress untouched.
    // From here on each step changes state.
    EffectsService::Instance().ResetBonusKeyEffect();
    HomeModel& home = GetModel<HomeModel>();
    home.CurrentChapter.Set(static_cast<int32_t>(*chapter));
    home.CurrentLv.Set(static_cast<int32_t>(*level));
    home.CurrentSegment.Set(0);
    home.SummonCnt.Set(0);
    home.SceneUnitCnt.Set(0);
    SceneBuildingRepo::Instance().ClearAll();
    // Written out now, so the saved records are already empty when the reload below runs.
    SceneBuildingRepo::Instance().Save();
    home.ClearGridInfo();
    home.ResetOtherInfo();
    // The reload comes last so that it finds the new chapter, level and cleared data in place.
    // Calling an empty std::function would throw, hence the test.
    if (Reload()) {
        Reload()();
    } else {
        plat::Log::Warning("[GM] no level reload is registered; the new level shows on the next start");
    }
}

void GMView::OnBtnPropsClick() {
    std::string text = TextOf(InputField_Props);
    // The full-width comma takes several bytes, so its length is taken from the literal. Each pass
    // removes one occurrence, which ends the loop.
    for (size_t at; (at = text.find("，")) != std::string::npos;)
        text.replace(at, std::string("，").size(), ",");
    if (text.empty()) {
        plat::Log::Error("不能输入空");
        return;
    }
    const auto parts = Split(text, ',');
    // At least three parts are needed and further ones are ignored: "1,1001,5,9" asks for 5 of
    // item 1001. The first part must be a number, but its value is not used.
    if (parts.size() <= 2) {
        plat::Log::Error("输入参数格式异常");
        return;
    }
    const auto first = Integer(parts[0]);
    const auto id = Integer(parts[1]);
    const auto count = Integer(parts[2]);
    if (!first || !id || !count) {
        plat::Log::Error("输入参数格式异常");
        return;
    }
    if (!Benrow::Tables()->TbPropMould()->GetOrDefault(static_cast<int32_t>(*id))) {
        plat::Log::Error(fmt::format("不存在该道具Id: {}", *id));
        return;
    }
    CollectResourceInternalCmd grant;
    grant.Type = ResourceItem::Prop;
    grant.SubType = static_cast<int32_t>(*id);
    grant.Num = std::to_string(*count);
    SendCommand(std::move(grant));
}

namespace {
// The field as a big number; a malformed one is logged and grants nothing.
std::optional<BNumber> Amount(const std::string& text) {
    // A blank field is skipped without a log entry, unlike malformed text, which makes Parse
    // throw.
    if (text.empty()) return std::nullopt;
    try {
        return BNumber::Parse(text);
    } catch (const std::exception& e) {
        plat::Log::Error(fmt::format("数值格式异常: {}", e.what()));
        return std::nullopt;
    }
}
}  // namespace

void GMView::OnBtnCoinsClick() {
    if (auto n = Amount(TextOf(InputField_Coins))) {
        auto& coins = GetModel<CurrencyModel>().GoldCoins();
        coins.Set(coins.Value() + *n);
    }
}

void GMView::OnBtnGemsClick() {
    if (auto n = Amount(TextOf(InputField_Gems))) {
        auto& gems = GetModel<CurrencyModel>().Gems();
        gems.Set(gems.Value() + *n);
    }
}

void GMView::OnBtnPiggyGemsClick() {
    if (auto n = Amount(TextOf(InputField_PiggyGems))) {
        auto& piggy = GetModel<CurrencyModel>().PiggyGems();
        const BNumber full(Benrow::Tables()->TbDataConfig()->PiggyBankFinalGem());
        BNumber next = piggy.Value() + *n;
        // The sum is cut back to the full bank: with a limit of 1000, 900 plus 200 is stored as
        // 1000.
        if (next > full) next = full;
        piggy.Set(next);
    }
}

void GMView::OnBtnCardsClick() {
    const std::string idText = TextOf(InputField_Cards_Id);
    if (idText.empty()) return;
    const auto id = Integer(idText);
    // The missing number is tested first, so id is not dereferenced when the text did not parse.
    // The message prints the raw text for the same reason.
    if (!id || !Benrow::Tables()->TbCardMould()->GetOrDefault(static_cast<int32_t>(*id))) {
        plat::Log::Error(fmt::format("不存在该卡牌Id: {}", idText));
        return;
    }
    const auto cardId = static_cast<int32_t>(*id);
    // Level and count are optional and independent, but a malformed level returns before the count
    // is looked at, so nothing is granted either.
    if (const std::string lvText = TextOf(InputField_Cards_Level); !lvText.empty()) {
        const auto lv = Integer(lvText);
        if (!lv) {
            plat::Log::Error("输入参数格式异常");
            return;
        }
        const auto rows =
            static_cast<int64_t>(Benrow::Tables()->TbCardLevelUp()->Get(cardId)->LevelInfo.size());
        CardData card = CardHandler::Instance().GetCard(cardId);
        // The minimum is taken on 64-bit values before narrowing, so a huge input becomes the
        // ladder's length: with 30 rows, 9999999999 gives level 30.
        card.Lv = static_cast<int32_t>(std::min(*lv, rows));
        // The level was changed on a local record, so it has no effect until it is stored here.
        CardRepo::Instance().SetAndSave(cardId, card);
    }
    if (const std::string count = TextOf(InputField_Cards_Count); !count.empty()) {
        CollectResourceInternalCmd grant;
        grant.Type = ResourceItem::Card;
        grant.SubType = cardId;
        // The count goes into the command as the typed text; Integer is not applied to it.
        grant.Num = count;
        SendCommand(std::move(grant));
    }
}

void GMView::OnBtnRolesClick() {
    const auto lv = Integer(TextOf(InputField_Roles_Level));
    if (!lv || *lv <= 0) return;
    HomeModel& home = GetModel<HomeModel>();
    // At the limit the click does nothing and logs nothing. The test precedes NewProduceBarrel, so
    // a refused click does not ask for a barrel.
    if (home.SceneUnitCnt.Value() >= home.SceneUnitLmtCnt.Value()) return;
    RuntimeBarrelData barrel = DrawRewardsHandler::Instance().NewProduceBarrel(static_cast<int32_t>(*lv));
    // Counted before the message is sent, so its receivers see a total that includes this barrel.
    // With a limit of 10, a count of 9 becomes 10 and the next click is refused.
    home.SceneUnitCnt.Set(home.SceneUnitCnt.Value() + 1);
    plat::EventBus::Send(Messages::CannonFireMsg{barrel});
}

void GMView::OnBtnGreenBarrelClick() {
    // Unlike OnBtnRolesClick, this handler leaves the unit count alone and only sends the command.
    SummonCmd summon;
    summon.Cost = BNumber::Zero;
    summon.IsManual = false;
    SendCommand(std::move(summon));
}

void GMView::OnBtnGoldenBarrelClick() {
    SendCommand(DeliverCmd{});
}

void RegisterDebugPanel() {
    // The type is registered before the entry is installed, because the installed callback opens
    // the panel by name.
    plat::PanelKit::RegisterPanelType<GMView>(GMView::Name);
    DebugPanelEntry::Install([] { plat::PanelKit::OpenPanel(GMView::Name, plat::PanelLevel::View); });
}

}  // namespace ore
