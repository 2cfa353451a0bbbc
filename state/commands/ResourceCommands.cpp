/*
 * Turns rewards into changes of the models. A picked or collected gain is converted where its kind
 * asks for it, then applied at once or sent to the fly layer with a callback that applies it on
 * landing. CollectResourceInternalCmd does the applying for those paths and for reward lists, with
 * a branch per kind; its chest branch draws new rewards and sends them round again. CanGrant
 * repeats the same list of kinds without changing state, so the two switches have to be kept in
 * step.
 */
#include "state/commands/ResourceCommands.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "config/Benrow.hpp"
#include "framework/core/BNumber.hpp"
#include "platform/arch/Bindable.hpp"
#include "platform/arch/EventBus.hpp"
#include "platform/core/Log.hpp"
#include "state/CurrencyModel.hpp"
#include "state/DrawRewardsHandler.hpp"
#include "state/HomeModel.hpp"
#include "state/Messages.hpp"
#include "state/PropHandler.hpp"
#include "state/PropModel.hpp"
#include "state/TypeHandler.hpp"
#include "state/commands/PendingGains.hpp"
#include "state/commands/SceneGridService.hpp"
#include "state/commands/ScreenService.hpp"
#include "state/rules/CardHandler.hpp"
#include "state/rules/DataFuncService.hpp"
#include "state/services/EffectsService.hpp"

namespace ore {

namespace {

// Accepts a string only if the number fills it: "12abc" parses as 12 with 2 of its 5 characters
// used, so it is refused. An empty string already throws inside stoll.
int64_t ParseCount(const std::string& num) {
    size_t used = 0;
    const int64_t value = std::stoll(num, &used);
    if (used != num.size()) throw std::invalid_argument("not a whole number: " + num);
    return value;
}

[[noreturn]] void ThrowUnknownKind(const char* command, ResourceItem type) {
    throw std::out_of_range(std::string(command) + ": no reward of kind " +
                            std::to_string(static_cast<int32_t>(type)));
}

std::vector<RuntimeReward> DrawChest(int32_t chestId) {
    const auto& chest = Benrow::Tables()->TbChestMould()->Get(chestId);
    return DrawRewardsHandler::Instance().DrawSceneRewardsByMap(chest->DropId);
}

// Maps a prop id to its own property, such as 201 to SpeedItem1; null tells AddProp that the id
// has none and must go through PropHandler.
PropItemProperty* PropProperty(PropModel& props, int32_t id) {
    switch (id) {
        case 101:
            return &props.ElexirGreenItem();
        case 102:
            return &props.ElexirBlueItem();
        case 201:
            return &props.SpeedItem1();
        case 202:
            return &props.SpeedItem2();
        case 203:
            return &props.SpeedItem3();
        default:
            return nullptr;
    }
}

void AddProp(PropModel& props, int32_t id, int64_t amount) {
    if (PropItemProperty* p = PropProperty(props, id)) {
        p->Set(p->Value() + amount);
    } else {
        PropHandler::Instance().ChangeProp(id, amount, true);
    }
}

// Parses before it sets, so a malformed amount throws with the balance untouched.
void Add(plat::Bindable<BNumber>& amount, const std::string& num) {
    amount.Set(amount.Value() + BNumber::Parse(num));
}

void AddCardExp(int32_t cardId, int64_t amount) {
    CardHandler::Instance().AddCardExp(cardId, amount);
    EffectsService::Instance().UpdateBonus();
}

}  // namespace

// ---- PickLootCmd ----

void PickLootCmd::OnExecute() {
    CollectResourceCmd cmd;
    cmd.Type = TypeHandler::LevelUnitType2ResourceItem(Type);
    cmd.SubType = SubType;
    cmd.StartPos = StartPos;
    cmd.EndPos = EndPos;
    cmd.Num = Num;
    SendCommand(cmd);
}

// ---- CollectResourceCmd ----

bool CollectResourceCmd::IsFlown(ResourceItem type) {
    return type == ResourceItem::Coin || type == ResourceItem::Gem || type == ResourceItem::Prop ||
           type == ResourceItem::PiggyGems;
}

void CollectResourceCmd::OnExecute() {
    auto& home = GetModel<HomeModel>();
    // A profit prop is turned into coins by rewriting the command's own fields, so the rest treats
    // it as a coin gain. Two props with a parameter of 3600 give the production of 7200 seconds.
    // The amount is fixed here, not when the icons land.
    if (Type == ResourceItem::Prop && TypeHandler::IsProfitProps(SubType)) {
        const auto& prop = Benrow::Tables()->TbPropMould()->Get(SubType);
        const int64_t seconds = ParseCount(Num) * ParseCount(prop->ItemParam.Str());
        Type = ResourceItem::Coin;
        SubType = -1;
        Num = home.GetProductionCoinsForDuration(seconds).ToStorageString();
    }
    // Once the bank has been bought, further piggy gems are dropped without a flight.
    if (Type == ResourceItem::PiggyGems && home.IsPiggyGemsBuy.Value()) return;

    RuntimeReward gain{static_cast<int32_t>(Type), SubType, Num, TemplateId};
    if (!IsFlown(Type)) {
        // Miners and every kind the fly layer does not fly are applied at once, without a flight.
        if (DoNotModifyOnComplete && !TypeHandler::IsZombie(Type)) return;
        // A miner gets here even with DoNotModifyOnComplete set, whereas a card or chest with that
        // flag has already been dropped.
        SendCommand(CollectResourceInternalCmd::Of(gain));
        return;
    }

    Messages::UIFlyToMsg fly;
    fly.Type = Type;
    fly.SubType = SubType;
    fly.StartPos = StartPos;
    fly.EndPos = EndPos;
    fly.UseScreenPos = UseScreenPos;
    // Stays empty when the gain is already applied or must not be applied, so the fallback after
    // Send has nothing to run then.
    std::function<void()> settle;
    if (CommitFirst && !DoNotModifyOnComplete) {
        SendCommand(CollectResourceInternalCmd::Of(gain));
    } else if (!DoNotModifyOnComplete) {
        settle = PendingGains::Add(std::move(gain));
    }
    fly.OnComplete = settle;
    const int reached = plat::EventBus::Send(std::move(fly));
    if (reached == 0 && settle) settle();  // no fly layer: nothing will land, apply now
}

// ---- CollectResourceInternalCmd ----

CollectResourceInternalCmd CollectResourceInternalCmd::Of(const RuntimeReward& reward) {
    // The cast does not check the number, so an unknown kind passes through here and throws when
    // the command runs.
    CollectResourceInternalCmd cmd;
    cmd.Type = static_cast<ResourceItem>(reward.Type);
    cmd.SubType = reward.SubType;
    cmd.Num = reward.Num;
    cmd.TemplateId = reward.TemplateId;
    return cmd;
}

// Tests a reward without applying it. Rows are looked up with GetOrDefault, which yields null for
// a missing id, and amounts are parsed just for the exception a bad one throws. It does not look
// for a free cell, so a miner that passes here can still be lost later.
bool CollectResourceInternalCmd::CanGrant(int32_t type, int32_t subType, const std::string& num,
                                          int32_t templateId) {
    const auto tables = Benrow::Tables();
    try {
        switch (static_cast<ResourceItem>(type)) {
            case ResourceItem::Coin:
            case ResourceItem::Gem:
            case ResourceItem::PiggyGems:
                BNumber::Parse(num);
                return true;
            case ResourceItem::Zombie:
            case ResourceItem::ZombieExpress:
            case ResourceItem::SummonLvZombie:
            case ResourceItem::MinimumLvZombie:
                return tables->TbZombieMould()->GetOrDefault(templateId) != nullptr;
            case ResourceItem::Chest:
                return tables->TbChestMould()->GetOrDefault(subType) != nullptr;
            case ResourceItem::Card:
            case ResourceItem::Prop:
                ParseCount(num);
                return true;
            case ResourceItem::Relics:
            case ResourceItem::Collection:
            case ResourceItem::OffAdsCard:
            case ResourceItem::DoubleProfitCard:
                return true;
            default:
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
}

void CollectResourceInternalCmd::OnExecute() {
    const auto tables = Benrow::Tables();
    auto& currency = GetModel<CurrencyModel>();
    switch (Type) {
        case ResourceItem::Coin:
            Add(currency.GoldCoins(), Num);
            return;
        case ResourceItem::Gem:
            Add(currency.Gems(), Num);
            return;
        case ResourceItem::Zombie:
        case ResourceItem::ZombieExpress:
        case ResourceItem::SummonLvZombie:
        case ResourceItem::MinimumLvZombie: {
            const auto& miner = tables->TbZombieMould()->Get(TemplateId);
            auto grid = SceneGridService::Current();
            const BarrelDropInfo drop = grid ? grid->FindBarrelDropInfo() : BarrelDropInfo{};
            if (!drop.Found) {
                plat::Log::Warning("位置已满，无法召唤僵尸: {0} {1}", miner->Id, miner->ZombieModel.Str());
                return;
            }
            // No model is changed here for a miner: the message carries the free cell and its
            // centre, and Num as it stands, unparsed.
            plat::EventBus::Send(Messages::SummonMsg{miner->ZombieModel.Str(), LevelUnitType::Zombie, -1,
                                                     TemplateId, drop.Center, glm::vec3(0.0f), drop.Cell,
                                                     false, Num});
            return;
        }
        case ResourceItem::Chest: {
            // Kept in a local because both the reveal and the command below need the drawn
            // rewards. This branch applies them itself and opens the list with false, while
            // SendRewardCmd opens it with defaults and lets the list apply them; doing both would
            // grant a chest twice.
            std::vector<RuntimeReward> rewards = DrawChest(SubType);
            if (auto screens = ScreenService::Current()) {
                screens->OpenUnboxingList(UnboxingListViewData{{}, false, nullptr});
                screens->OpenUnboxingOpen(UnboxingOpenViewData{rewards, 0});
            }
            ApplyRewardCmd apply;
            apply.Rewards = std::move(rewards);
            SendCommand(apply);
            return;
        }
        case ResourceItem::Card:
            AddCardExp(SubType, ParseCount(Num));
            return;
        case ResourceItem::Prop:
            AddProp(GetModel<PropModel>(), SubType, ParseCount(Num));
            return;
        // These kinds are accepted and change nothing, so a reward list holding one carries on.
        case ResourceItem::Relics:
        case ResourceItem::Collection:
            return;
        case ResourceItem::PiggyGems: {
            const auto& row = tables->TbFunctionOpen()->Get(static_cast<int32_t>(FunOpenItem::FunPiggyBank));
            // While the piggy bank's unlock condition is false, the gems are dropped, not saved
            // for later.
            if (!DataFuncService::Instance().Invoke<bool>(row->UnlockedCond.Str())) return;
            auto& piggy = currency.PiggyGems();
            Add(piggy, Num);
            const BNumber cap = BNumber::Parse(std::to_string(tables->TbDataConfig()->PiggyBankFinalGem()));
            // Added first and then cut back to the cap: with 480 held, 50 added and a cap of 500,
            // the bank ends at 500.
            if (piggy.Value() > cap) piggy.Set(cap);
            return;
        }
        case ResourceItem::OffAdsCard:
            GetModel<HomeModel>().IsAdsFree.Set(true);
            return;
        case ResourceItem::DoubleProfitCard:
            GetModel<HomeModel>().IsDoubleProfitCard.Set(true);
            return;
        default:
            ThrowUnknownKind("CollectResourceInternalCmd", Type);
    }
}

// ---- ApplyRewardCmd ----

void ApplyRewardCmd::OnExecute() {
    // Rewards are applied in list order without flights. If one throws, those before it stay
    // applied and those after it are not reached.
    for (const RuntimeReward& reward : Rewards) SendCommand(CollectResourceInternalCmd::Of(reward));
}

// ---- CollectPiggyBankCmd ----

void CollectPiggyBankCmd::OnExecute() {
    auto& currency = GetModel<CurrencyModel>();
    // Read before the next line clears the bank. The amount goes on as plain gems, a kind that the
    // bought flag set below does not block.
    const BNumber amount = currency.PiggyGems().Value();
    currency.PiggyGems().Set(BNumber());
    GetModel<HomeModel>().IsPiggyGemsBuy.Set(true);
    CollectResourceCmd cmd;
    cmd.Type = ResourceItem::Gem;
    cmd.SubType = -1;
    cmd.Num = amount.ToStorageString();
    cmd.StartPos = Position;
    cmd.UseScreenPos = true;
    cmd.CommitFirst = true;  // the bank is already emptied and marked bought
    SendCommand(cmd);
}

// ---- SendRewardCmd ----

void SendRewardCmd::OnExecute() {
    auto& currency = GetModel<CurrencyModel>();
    switch (Type) {
        case ResourceItem::Coin:
            Add(currency.GoldCoins(), Num);
            return;
        case ResourceItem::Gem:
            Add(currency.Gems(), Num);
            return;
        case ResourceItem::Chest: {
            std::vector<RuntimeReward> rewards = DrawChest(SubType);
            if (auto screens = ScreenService::Current()) {
                // The list screen applies the rewards when it hides.
                screens->OpenUnboxingList(UnboxingListViewData{});
                screens->OpenUnboxingOpen(UnboxingOpenViewData{std::move(rewards), 0});
            } else {
                ApplyRewardCmd apply;  // nobody would apply them
                apply.Rewards = std::move(rewards);
                SendCommand(apply);
            }
            return;
        }
        case ResourceItem::Card:
            AddCardExp(SubType, ParseCount(Num));
            return;
        case ResourceItem::Prop:
            AddProp(GetModel<PropModel>(), SubType, ParseCount(Num));
            return;
        // Miners, piggy gems and the special cards are not handled here and throw, unlike in
        // CollectResourceInternalCmd.
        default:
            ThrowUnknownKind("SendRewardCmd", Type);
    }
}

}  // namespace ore
