/*
 * Runs purchases and boosts as commands that check first, then take payment, then grant. Gem
 * prices are settled inside the command by PayGems; store goods with another price hand a
 * self-contained GoodsGrant to the payment provider, which may call it after the command has
 * finished. Rewards go out as resource commands, applied directly or with a flight, and success
 * callbacks run last. The wheel and income boosts only change HomeModel properties, whose
 * registered handlers store the new values.
 */
#include "state/commands/ShopCommands.hpp"

#include <algorithm>
#include <utility>

#include "config/Benrow.hpp"
#include "framework/core/GT.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/GoodsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/PropModel.hpp"
#include "state/RuntimeApp.hpp"
#include "state/StoreModel.hpp"
#include "state/commands/PaymentProvider.hpp"
#include "state/commands/ResourceCommands.hpp"
#include "state/commands/ScreenService.hpp"

namespace ore {

namespace {

// Both constants are compared with a price's Type, not its amount; -1 marks a chest that costs
// nothing.
constexpr int32_t kGemPrice = static_cast<int32_t>(ResourceItem::Gem);
constexpr int32_t kFreePrice = -1;

// Takes `price` gems when the player holds that many; false (nothing taken) otherwise.
bool PayGems(CurrencyModel& currency, const BNumber& price) {
    auto& gems = currency.Gems();
    if (gems.Value() < price) return false;
    gems.Set(gems.Value() - price);
    return true;
}

// An empty list passes, so a purchase without rewards is not refused here.
bool AllGrantable(const std::vector<RuntimeReward>& rewards) {
    return std::all_of(rewards.begin(), rewards.end(), [](const RuntimeReward& r) {
        return CollectResourceInternalCmd::CanGrant(r.Type, r.SubType, r.Num, r.TemplateId);
    });
}

void ApplyAtOnce(const RuntimeReward& reward) {
    RuntimeApp::Instance().SendCommand(CollectResourceInternalCmd::Of(reward));
}

// What a paid-for purchase of store goods grants; runs when the payment is settled, possibly after the
// command.
struct GoodsGrant {
    // The grant owns copies of what it needs, because the command that built it may be gone when
    // the payment is confirmed.
    std::string GoodsId;
    std::vector<RuntimeReward> Rewards;
    glm::vec3 StartPos{0.0f};
    bool DoNotModifyOnComplete = false;
    bool InstantModify = false;
    std::function<void()> OnSuccess;

    void operator()() const {
        // The purchase is recorded whatever the two flags say; they only decide how the rewards
        // are applied, and InstantModify wins when both are set.
        GoodsHandler::Instance().BuyGoods(GoodsId);
        if (InstantModify) {
            for (const RuntimeReward& r : Rewards) ApplyAtOnce(r);
        } else if (!DoNotModifyOnComplete) {
            for (const RuntimeReward& r : Rewards) {
                CollectResourceCmd cmd;
                cmd.Type = static_cast<ResourceItem>(r.Type);
                cmd.SubType = r.SubType;
                cmd.Num = r.Num;
                cmd.StartPos = StartPos;
                cmd.UseScreenPos = true;
                cmd.CommitFirst =
                    true;  // the purchase is counted and paid: its gain must not wait for a flight
                RuntimeApp::Instance().SendCommand(cmd);
            }
        }
        if (OnSuccess) OnSuccess();
    }
};

// Why goods cannot be sold now, or empty. One-time offers (privilege cards, event packs) sell while their
// remaining count lasts, and goods with an end time only until it; gem packs keep their count only as the
// first-purchase bonus mark, and the other sections are unlimited.
std::string NotOnSale(const StoreGoods& row, const GoodsData& goods) {
    const bool oneTime =
        row.GoodsType == TopUpGoodsType::PrivilegeCard || row.GoodsType == TopUpGoodsType::EventPack;
    if (oneTime && goods.LimitTimes <= 0) return "no purchase left";
    // An EndTime of 0 or less means no deadline, and the end second itself still sells: with
    // EndTime 1000 the offer is open at 1000 and closed at 1001.
    if (goods.EndTime > 0 && GT::Now() > goods.EndTime) return "the offer has ended";
    return {};
}

}  // namespace

void PurchaseGoodsCmd::OnExecute() {
    GoodsMould = Benrow::Tables()->TbStoreGoods()->Get(GoodsId);
    if (const std::string why = NotOnSale(*GoodsMould, GoodsHandler::Instance().GetGoods(GoodsId));
        !why.empty()) {
        plat::Log::Warning("PurchaseGoodsCmd: goods {} are not on sale ({}); nothing is paid", GoodsId, why);
        if (OnFail) OnFail();
        return;
    }
    GoodsGrant grant{GoodsId, {}, StartPos, DoNotModifyOnComplete, InstantModify, OnSuccess};
    for (const auto* list : {&GoodsMould->RewardMould, &GoodsMould->ExtraReward}) {
        for (const CommonReward& r : *list) grant.Rewards.push_back({r.Type, r.Subtype, r.Num.Str(), 0});
    }
    // False only for DoNotModifyOnComplete without InstantModify; this command then grants no
    // rewards, so they need no check.
    const bool grantsHere = InstantModify || !DoNotModifyOnComplete;
    if (grantsHere && !AllGrantable(grant.Rewards)) {
        plat::Log::Error("PurchaseGoodsCmd: goods {} hold a reward that cannot be granted; nothing is paid",
                         GoodsId);
        if (OnFail) OnFail();
        return;
    }

    const CommonReward& cost = GoodsMould->ExchangeCost;
    // A gem purchase is finished before the command returns: pay, record, grant, OnSuccess. Too
    // few gems run OnFail with the balance untouched.
    if (cost.Type == kGemPrice) {
        if (!PayGems(GetModel<CurrencyModel>(), BNumber::Parse(cost.Num.Str()))) {
            if (OnFail) OnFail();
            return;
        }
        grant();
        return;
    }
    // The callback captures copies instead of the command, so it can run after OnExecute has
    // returned. OnSuccess travels inside the grant and OnFail beside it.
    PaymentService::Provider().RequestPayment(GoodsId, cost.Type, cost.Num.Str(),
                                              [grant = std::move(grant), onFail = OnFail](bool confirmed) {
                                                  if (confirmed) {
                                                      grant();
                                                  } else if (onFail) {
                                                      onFail();
                                                  }
                                              });
}

// Unlike goods, there is no failure callback: a refused reward or too few gems ends the command
// without OnSuccess.
void PurchaseNeedResourceCmd::OnExecute() {
    if (!AllGrantable(RewardItem)) {
        plat::Log::Error("PurchaseNeedResourceCmd: a reward cannot be granted; nothing is paid");
        return;
    }
    if (!PayGems(GetModel<CurrencyModel>(), CostGems)) return;
    for (const RuntimeReward& r : RewardItem) ApplyAtOnce(r);
    if (OnSuccess) OnSuccess();
}

void PurchaseShopChestCmd::OnExecute() {
    const auto chest = Benrow::Tables()->TbChestMould()->GetOrDefault(GoodsData.ChestId);
    if (!chest) {
        plat::Log::Error("PurchaseShopChestCmd: slot {} holds no chest ({}); nothing is paid", GoodsData.Id,
                         GoodsData.ChestId);
        return;
    }
    const CommonReward& price = StoreChestInfo.ChestValue;
    // A price in anything but gems or the free mark ends here, before a draw is made.
    if (price.Type != kGemPrice && price.Type != kFreePrice) return;
    if (price.Type == kFreePrice && GoodsHandler::Instance().GetChestGoods(GoodsData.Id).LimitTimes <= 0) {
        plat::Log::Warning("PurchaseShopChestCmd: slot {} has no free chest left", GoodsData.Id);
        return;
    }
    // Drawn before anything is paid, and granted in the same frame as the payment: the reveal only shows it,
    // so neither a closed store nor a process ending during the reveal loses a paid chest.
    Messages::OpenShopChestMsg opened{chest->DropId,
                                      DrawRewardsHandler::Instance().DrawSceneRewardsByMap(chest->DropId)};
    if (!AllGrantable(opened.Rewards)) {
        plat::Log::Error(
            "PurchaseShopChestCmd: chest {} holds a reward that cannot be granted; nothing is paid",
            GoodsData.ChestId);
        return;
    }
    if (price.Type == kGemPrice) {
        if (!PayGems(GetModel<CurrencyModel>(), BNumber::Parse(price.Num.Str()))) return;
    } else {
        // A timer still running is left alone; only an expired one restarts. With a cooldown of
        // 300 and now at 1000, 900 becomes 1300 while 1200 stays.
        auto& freeAt = GetModel<StoreModel>().FreeChestTimeTs();
        const int64_t now = GT::Now();
        if (freeAt.Value() < now) freeAt.Set(now + Benrow::Tables()->TbDataConfig()->StoreChestFreeCd());
    }
    GoodsHandler::Instance().BuyChestGoods(GoodsData.Id);
    for (const RuntimeReward& r : opened.Rewards) ApplyAtOnce(r);
    // Copied because the message is moved into Send, and the rewards are needed again when no
    // receiver took it.
    const std::vector<RuntimeReward> shown = opened.Rewards;
    if (plat::EventBus::Send(std::move(opened)) == 0) {
        // No store is open to reveal it: the reveal screens show it when they exist.
        if (auto screens = ScreenService::Current()) {
            // The rewards are already granted, so the list must not apply them again. It opens
            // first and empty, since the reveal sends it the rewards when it hides.
            screens->OpenUnboxingList(UnboxingListViewData{{}, false, nullptr});
            screens->OpenUnboxingOpen(UnboxingOpenViewData{shown, 0});
        }
    }
    if (OnComplete) OnComplete();
}

void PurchaseTimeSkipCmd::OnExecute() {
    auto& props = GetModel<PropModel>();
    // The prop is resolved before payment, so an unknown id returns with the gems untouched.
    PropItemProperty* target = nullptr;
    switch (PropItem) {
        case ore::PropItem::SpeedItem1:
            target = &props.SpeedItem1();
            break;
        case ore::PropItem::SpeedItem2:
            target = &props.SpeedItem2();
            break;
        case ore::PropItem::SpeedItem3:
            target = &props.SpeedItem3();
            break;
        default:
            plat::Log::Error("PurchaseTimeSkipCmd: {} is not a time-skip prop; nothing is paid",
                             static_cast<int32_t>(PropItem));
            return;
    }
    if (!PayGems(GetModel<CurrencyModel>(), CostGems)) return;
    target->Set(target->Value() + Num);
}

void SpinFortuneWheelCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    // Ads and AdsFree share the ad counter. HomeModel's handlers on both counters also store the
    // time of the spin.
    if (SpinOption == Option::Free) {
        home.WheelFreeCnt.Set(home.WheelFreeCnt.Value() + 1);
    } else {
        home.WheelAdsCnt.Set(home.WheelAdsCnt.Value() + 1);
    }
}

void IncomeBonusCmd::OnExecute() {
    auto& end = GetModel<HomeModel>().IncomeAdvertiseTimeTs;
    const auto& config = Benrow::Tables()->TbDataConfig();
    const int64_t now = GT::Now();
    const int64_t longest = now + config->AdDoubleTimeMax();
    // Ads-free players jump to the longest span at once. For others each use adds a step up to
    // that cap: with step 100, cap 250 and now 1000, an ended boost becomes 1100, then 1200, then
    // 1250.
    if (CommonRepo::IsAdsFree()) {
        end.Set(longest);
    } else if (end.Value() < now) {
        end.Set(now + config->AdDoubleTime());
    } else {
        end.Set(std::min(end.Value() + config->AdDoubleTime(), longest));
    }
}

void PaymentCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    // Both values go through Set, so the handlers registered in HomeModel write the flag and the
    // boost end to storage.
    home.IsAdsFree.Set(true);
    home.IncomeAdvertiseTimeTs.Set(GT::Now() + Benrow::Tables()->TbDataConfig()->AdDoubleTimeMax());
}

}  // namespace ore
