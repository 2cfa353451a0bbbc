/*
 * Draws go through two paths that meet in the weighted Pick. Chest and scene rewards walk from a
 * TbSceneReward row to its drop groups and roll a fresh amount for each drop, with no memory
 * between calls. Cannon deliveries and other RandomReward groups go through DrawRandomReward,
 * which reads and saves the counters in AccuDrawRepo, so one draw changes the odds of the next.
 * Miner amounts travel as text of the form "count#offset" until a method splits them and turns the
 * level into a TbZombieMould row. The GetFormatted methods read tables and the given amounts and
 * draw nothing.
 */
#include "state/DrawRewardsHandler.hpp"

#include <algorithm>
#include <charconv>
#include <random>

#include <fmt/format.h>

#include "config/Benrow.hpp"
#include "framework/core/Exceptions.hpp"
#include "framework/core/TimeExtensions.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "state/DictRepositories.hpp"
#include "state/TypeHandler.hpp"

namespace ore {

namespace {

constexpr const char* kIconAtlas = "Assets/MorvaneAssets/Packages/Arts/Atlas/IconAtlas.png";

// The whole text has to be one integer: from_chars takes a leading minus but no plus sign or
// blanks, and the end check rejects trailing characters, so "-2" parses while "+2", "12a" and ""
// throw. A value too large for int64_t sets ec and throws the same FormatException.
int64_t ParseInt64(const std::string& text) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) {
        throw FormatException("not a whole number: \"" + text + "\"");
    }
    return v;
}

// stod reports bad text and out-of-range values with two different exceptions and silently stops
// at trailing characters. Both cases end in used not matching the length, so callers see a single
// FormatException.
double ParseDouble(const std::string& text) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw FormatException("not a number: \"" + text + "\"");
    return v;
}

bool IsMinerType(int32_t t) {
    return TypeHandler::IsZombie(static_cast<ResourceItem>(t));
}

// Gives the text before the first "#", so "3#2" yields "3". It is the counterpart of HashOffset,
// which parses what follows that same "#".
std::string BeforeHash(const std::string& amount) {
    const auto at = amount.find('#');
    if (at == std::string::npos)
        throw std::out_of_range("the miner amount \"" + amount + "\" has no \"#\" part");
    return amount.substr(0, at);
}

}  // namespace

// With weights 2, 0, 3 the running sums are 2, 2, 5: seeds 0 and 1 give index 0, seeds 2 to 4 give
// index 2, and index 1 can't be reached because its sum doesn't grow. A seed of 5 or more finds
// nothing and throws. The sum is 64-bit so that many large int32_t weights don't overflow it.
size_t DrawRewardsHandler::PickIndex(const std::vector<int32_t>& weights, int64_t seed) {
    int64_t cumulative = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        cumulative += weights[i];
        if (cumulative > seed) return i;
    }
    throw InvalidOperationException("weighted pick: no candidate");
}

// Works for any record with an integer Weight. The result refers into candidates, so it lives no
// longer than that vector; the three wrappers below return copies for this reason.
template <typename T>
const T& DrawRewardsHandler::Pick(const std::vector<T>& candidates) {
    std::vector<int32_t> weights;
    weights.reserve(candidates.size());
    int64_t total = 0;
    for (const T& c : candidates) {
        weights.push_back(c.Weight);
        total += c.Weight;
    }
    // This must come before the distribution is built, because uniform_int_distribution requires
    // its lower bound not to exceed its upper one, and total - 1 would be below 0 here. It also
    // covers an empty list, whose total is 0.
    if (total <= 0) throw InvalidOperationException("weighted pick: no candidate with a positive weight");
    std::uniform_int_distribution<int64_t> dist(0, total - 1);
    return candidates[PickIndex(weights, dist(plat::Random::Engine()))];
}

DropGroup DrawRewardsHandler::GetRandomDropGroup(const std::vector<DropGroup>& groups) {
    return Pick(groups);
}

RewardDrop DrawRewardsHandler::GetRandomRewardDrop(const std::vector<RewardDrop>& drops) {
    return Pick(drops);
}

RandomTimesReward DrawRewardsHandler::DrawRandomTimesReward(const std::vector<RandomTimesReward>& rewards) {
    return Pick(rewards);
}

// Coins and gems draw a float between the bounds and multiply it by the unit as a BNumber. Other
// kinds draw an integer and need a unit that ParseInt64 accepts, otherwise FormatException.
std::string DrawRewardsHandler::GetRandomNumAsStr(int32_t resourceType, int32_t /*subType*/, int64_t numMin,
                                                  int64_t numMax, const std::string& unit) {
    if (resourceType == static_cast<int32_t>(ResourceItem::Coin) ||
        resourceType == static_cast<int32_t>(ResourceItem::Gem)) {
        const float value = plat::Random::Range(static_cast<float>(numMin), static_cast<float>(numMax));
        const BNumber amount = BNumber::FromValue(value).Product(BNumber::Parse(unit));
        // Gems are always whole: a drawn 8.77 is paid as 9.
        if (resourceType == static_cast<int32_t>(ResourceItem::Gem)) {
            return BNumber::FromValue(amount.ToInt()).ToString();
        }
        return amount.ToString();
    }
    int64_t value = numMin;
    // The upper bound is excluded: 1 to 4 draws 1, 2 or 3, and with unit "10" pays "10", "20" or
    // "30". When numMax is not above numMin, the result is numMin times the unit and no random
    // number is used.
    if (numMax > numMin) {
        std::uniform_int_distribution<int64_t> dist(numMin, numMax - 1);
        value = dist(plat::Random::Engine());
    }
    return std::to_string(value * ParseInt64(unit));
}

RuntimeReward DrawRewardsHandler::DrawNormalGroup(const RewardDrop& drop) {
    return RuntimeReward{drop.ResourceType, drop.SubType,
                         GetRandomNumAsStr(drop.ResourceType, drop.SubType, drop.NRange.NumMin,
                                           drop.NRange.NumMax, drop.NRange.NumUnit.Str()),
                         0};
}

// Exclusion makes one weighted pick per round, while Independent pays every item in every round
// and ignores the weights. With RandomTimes 3 and two items, that is 3 rewards against 6. The same
// item can come up in several rounds, and its amount is rolled anew each time. RandomTimes of 0 or
// less gives an empty list.
std::vector<RuntimeReward> DrawRewardsHandler::DrawSceneGroup(const SceneRewardDrop& group) {
    std::vector<RuntimeReward> out;
    for (int32_t i = 0; i < group.RandomTimes; ++i) {
        if (group.DropType == RewardDropType::Exclusion) {
            out.push_back(DrawNormalGroup(GetRandomRewardDrop(group.DropRewardItems)));
        } else if (group.DropType == RewardDropType::Independent) {
            for (const auto& drop : group.DropRewardItems) out.push_back(DrawNormalGroup(drop));
        }
    }
    return out;
}

// Applies the same Exclusion or Independent choice one level higher, to whole drop groups: either
// one group is picked by weight, or all of them are drawn in table order and their rewards joined.
// DropId leads from a group to its TbSceneRewardDrop row. A row of another RewardType gives an
// empty list.
std::vector<RuntimeReward> DrawRewardsHandler::DrawSceneRewardsByMap(int32_t sceneRewardId) {
    const auto& tables = *Benrow::Tables();
    const auto& row = tables.TbSceneReward()->Get(sceneRewardId);
    std::vector<RuntimeReward> out;
    if (row->RewardType == RewardDropType::Exclusion) {
        const DropGroup picked = GetRandomDropGroup(row->RewardGroup);
        return DrawSceneGroup(*tables.TbSceneRewardDrop()->Get(picked.DropId));
    }
    if (row->RewardType == RewardDropType::Independent) {
        for (const auto& group : row->RewardGroup) {
            auto part = DrawSceneGroup(*tables.TbSceneRewardDrop()->Get(group.DropId));
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return out;
}

std::vector<RuntimeReward> DrawRewardsHandler::DrawLevelChestReward(const CommonReward& info) {
    if (info.Type != static_cast<int32_t>(ResourceItem::Chest)) {
        plat::Log::Error("矿门奖励异常: 配置类型为{}", info.Type);
        return {};
    }
    // The reward's Subtype is the key of the chest in TbChestMould, and that chest's DropId is the
    // scene reward id to draw.
    return DrawSceneRewardsByMap(Benrow::Tables()->TbChestMould()->Get(info.Subtype)->DropId);
}

// An id without a counter reads as 0 draws. The default is not stored here; the record appears
// when DrawRandomReward writes it.
AccuDrawData DrawRewardsHandler::GetAccuDraw(const std::string& uniqueId) {
    return AccuDrawRepo::Instance().GetIfContains(uniqueId, AccuDrawData{uniqueId, 0});
}

// Draws from the entries that still have draws left, then counts the draw. TriggerTimes is the
// number of wins allowed per cycle, with -1 for no limit. With limits 1 for A and 2 for B and
// positive weights, three draws from fresh counters give A once and B twice in random order, and
// the fourth starts a new cycle. A group with a -1 entry never runs out of candidates, so its
// counters are not reset and its limited entries stay out once used up.
RuntimeReward DrawRewardsHandler::DrawRandomReward(const RandomReward& group) {
    // Reads the counters anew at each call, which is why calling it again after the reset below
    // brings the used-up entries back.
    auto select = [&] {
        std::vector<RandomTimesReward> candidates;
        for (const auto& entry : group.GroupReward) {
            if (entry.TriggerTimes == -1 || GetAccuDraw(entry.UniqueId.Str()).Count < entry.TriggerTimes) {
                candidates.push_back(entry);
            }
        }
        return candidates;
    };
    std::vector<RandomTimesReward> candidates = select();
    auto& repo = AccuDrawRepo::Instance();
    // Every entry is used up, so a new cycle starts with all counters of the group at 0. They are
    // set one by one and saved once. If the group has no entries at all, the second selection is
    // empty too and the pick below throws.
    if (candidates.empty()) {
        for (const auto& entry : group.GroupReward) {
            AccuDrawData counter = GetAccuDraw(entry.UniqueId.Str());
            counter.Count = 0;
            repo.Set(entry.UniqueId.Str(), counter);
        }
        repo.Save();
        candidates = select();
    }
    const RandomTimesReward picked = DrawRandomTimesReward(candidates);
    // The counter is raised only after the pick has succeeded, so a failed draw doesn't use up a
    // try.
    AccuDrawData counter = GetAccuDraw(picked.UniqueId.Str());
    counter.Count += 1;
    repo.SetAndSave(picked.UniqueId.Str(), counter);
    return RuntimeReward{picked.Reward.Type, picked.Reward.Subtype, picked.Reward.Num.Str(), 0};
}

std::shared_ptr<const ZombieMould> DrawRewardsHandler::MinerRowOfLevel(int32_t level) {
    const auto& rows = Benrow::Tables()->TbZombieMould()->DataList();
    // Without this check an empty table would clamp the level to 0 at best and index outside the
    // rows.
    if (rows.empty()) throw InvalidOperationException("TbZombieMould has no rows");
    const int32_t count = static_cast<int32_t>(rows.size());
    const int32_t clamped = level <= 0 ? 1 : std::min(level, count);
    return rows[static_cast<size_t>(clamped - 1)];
}

// Negative offsets are allowed: "1#-2" gives -2. The split is at the first "#", so a second one
// ends up in the number and fails to parse. The value is parsed as 64-bit and then checked, so the
// cast to int32_t can't cut it off.
int32_t DrawRewardsHandler::HashOffset(const std::string& amount) {
    const auto at = amount.find('#');
    if (at == std::string::npos)
        throw std::out_of_range("the miner amount \"" + amount + "\" has no \"#\" part");
    const int64_t v = ParseInt64(amount.substr(at + 1));
    if (v < INT32_MIN || v > INT32_MAX) throw FormatException("miner level offset out of range: " + amount);
    return static_cast<int32_t>(v);
}

// The first range holding the count wins when ranges overlap, and both ends are included. With
// ranges 1-3 and 4-8, a count of 0 gives the first and a count of 20 the second. The result refers
// into ranges, so that vector must outlive it.
const CollectCapsule& DrawRewardsHandler::CapsuleFor(const std::vector<CollectCapsule>& ranges,
                                                     int32_t count) {
    if (ranges.empty()) throw InvalidOperationException("no delivery range for the cannon of this level");
    const CollectCapsule* lowest = &ranges.front();
    const CollectCapsule* highest = &ranges.front();
    for (const CollectCapsule& c : ranges) {
        if (c.CollectTimes.NumMin <= count && count <= c.CollectTimes.NumMax) return c;
        if (c.CollectTimes.NumMin < lowest->CollectTimes.NumMin) lowest = &c;
        if (c.CollectTimes.NumMax > highest->CollectTimes.NumMax) highest = &c;
    }
    return count < lowest->CollectTimes.NumMin ? *lowest : *highest;
}

// Takes a 1-based level and throws outside the table, where MinerRowOfLevel would clamp to the
// nearest row.
RuntimeBarrelData DrawRewardsHandler::NewProduceBarrel(int32_t summonLv) {
    const auto& rows = Benrow::Tables()->TbZombieMould()->DataList();
    if (summonLv < 1 || summonLv > static_cast<int32_t>(rows.size())) {
        throw std::out_of_range("NewProduceBarrel: summon level " + std::to_string(summonLv) +
                                " has no miner row");
    }
    const auto& row = rows[static_cast<size_t>(summonLv - 1)];
    return RuntimeBarrelData{
        "Barrel_Green_1x1", row->ZombieModel.Str(), LevelUnitType::Zombie, 0, row->Id, "1", false};
}

// Chooses the reward group by cannon row and delivery count, draws from it, then turns the drawn
// amount into what a barrel carries. Each call is a real draw: it raises and saves a draw counter,
// so it should not be used for a preview.
RuntimeBarrelData DrawRewardsHandler::NewDeliverBarrel(int32_t rollCount, int32_t gameLv, int32_t summonLv,
                                                       int32_t minZombieLv,
                                                       const DCalculateProductionCoins& production,
                                                       int32_t cannonSummonLv) {
    const auto& tables = *Benrow::Tables();
    const auto& mortar = tables.TbMortar()->Get(gameLv + 1);
    const CollectCapsule& capsule = CapsuleFor(mortar->CapsuleRewardInfo, rollCount);
    const RuntimeReward reward = DrawRandomReward(*tables.TbRandomReward()->Get(capsule.GroupId));
    const int32_t t = reward.Type;
    std::string amount = reward.Num;
    std::string otherKey;
    int32_t rowId = 0;
    if (IsMinerType(t)) {
        int32_t level = summonLv;
        switch (static_cast<ResourceItem>(t)) {
            case ResourceItem::ZombieExpress:
                // With summonLv 5 and an amount of "1#2" the level is 7. MinerRowOfLevel clamps
                // the result of each of these cases into the table.
                level = summonLv + HashOffset(amount);
                break;
            case ResourceItem::SummonLvZombie:
                // The floor of 1 applies to the sum of the two summon levels before the offset is
                // added: 3 and -5 give 1, and an offset of 2 then makes 3.
                level = std::max(1, summonLv + cannonSummonLv) + HashOffset(amount);
                break;
            case ResourceItem::MinimumLvZombie:
                level = minZombieLv + HashOffset(amount);
                break;
            default:
                break;
        }
        const auto row = MinerRowOfLevel(level);
        otherKey = row->ZombieModel.Str();
        rowId = row->Id;
        // The level is now held by the row id and the model name, so the "count#offset" text is
        // replaced by a plain count of one.
        amount = "1";
    }
    if (t == static_cast<int32_t>(ResourceItem::CoinProduction)) {
        // For this kind the drawn amount is a duration in seconds, and the barrel gets the coins
        // that production returns for it.
        const int64_t seconds = ParseInt64(amount);
        amount = production(static_cast<float>(seconds)).ToString();
    }
    // Props and EssenceExpress are identified by their subtype. Miners use the row found above,
    // and the remaining kinds keep a template of 0.
    const bool templateIsSubType = t == static_cast<int32_t>(ResourceItem::Prop) ||
                                   t == static_cast<int32_t>(ResourceItem::EssenceExpress);
    return RuntimeBarrelData{"Barrel_Normal_1x1",
                             otherKey,
                             TypeHandler::ResourceItem2LevelUnitType(static_cast<ResourceItem>(t)),
                             reward.SubType,
                             templateIsSubType ? reward.SubType : rowId,
                             amount,
                             TypeHandler::IsExpress(static_cast<ResourceItem>(t))};
}

std::shared_ptr<const RandomReward> DrawRewardsHandler::GetWheelOfFortuneRewards(int32_t gameLv) {
    const auto& tables = *Benrow::Tables();
    for (const auto& row : tables.TbWheelFortune()->DataList()) {
        // The bounds in the table count levels from 1 and gameLv counts from 0, so a row for
        // levels 1 to 5 serves gameLv 0 to 4. The first matching row in table order wins.
        if (row->LevelMin - 1 <= gameLv && gameLv <= row->LevelMax - 1) {
            return tables.TbRandomReward()->Get(row->RandomRewardId);
        }
    }
    throw InvalidOperationException(fmt::format("no wheel-of-fortune row for level {}", gameLv));
}

// Settles relative miner rewards into plain Zombie rewards with a fixed row. With summonLv 5, a
// SummonLvZombie reward of "3#2" becomes Zombie, Num "3" and the row of level 7. Zombie and
// ZombieExpress keep their type and Num and take the row of summonLv. Kinds without a miner row
// get TemplateId 0.
RuntimeReward DrawRewardsHandler::ApplyRewardVariants(RuntimeReward reward, int32_t summonLv,
                                                      int32_t minZombieLv) {
    int32_t level = 0;
    switch (static_cast<ResourceItem>(reward.Type)) {
        case ResourceItem::SummonLvZombie:
            // The offset has to be read before Num is cut at the "#", since the cut removes it.
            level = summonLv + HashOffset(reward.Num);
            reward.Num = BeforeHash(reward.Num);
            reward.Type = static_cast<int32_t>(ResourceItem::Zombie);
            break;
        case ResourceItem::MinimumLvZombie:
            level = minZombieLv + HashOffset(reward.Num);
            reward.Num = BeforeHash(reward.Num);
            reward.Type = static_cast<int32_t>(ResourceItem::Zombie);
            break;
        case ResourceItem::Zombie:
        case ResourceItem::ZombieExpress:
            level = summonLv;
            break;
        default:
            reward.TemplateId = 0;
            return reward;
    }
    reward.TemplateId = MinerRowOfLevel(level)->Id;
    return reward;
}

std::shared_ptr<const ChestMould> DrawRewardsHandler::GetChestRewards(int32_t gameLv, int32_t unitId) {
    const auto& tables = *Benrow::Tables();
    const auto& level = tables.TbLevelUnit()->Get(gameLv + 1);
    // Find gives a null pointer for a unit this level doesn't have, and the check turns that into
    // an exception naming both ids.
    const LevelUnitInfo* info = level->Info.Find(unitId);
    if (info == nullptr)
        throw std::out_of_range(fmt::format("TbLevelUnit {}: no unit {}", gameLv + 1, unitId));
    return tables.TbChestMould()->Get(info->Reward.Subtype);
}

std::string DrawRewardsHandler::GetFormattedNameString(int32_t type) {
    return Benrow::Tables()->TbResourceType()->Get(type)->Name.Str();
}

std::string DrawRewardsHandler::GetFormattedDescString(int32_t type, int32_t subType) {
    switch (static_cast<ResourceItem>(type)) {
        case ResourceItem::Coin:
        case ResourceItem::Gem:
        case ResourceItem::CoinExpress:
        case ResourceItem::CoinProduction:
            return Benrow::Tables()->TbResourceType()->Get(type)->Describe.Str();
        case ResourceItem::Zombie:
        case ResourceItem::ZombieExpress:
        case ResourceItem::SummonLvZombie:
        case ResourceItem::MinimumLvZombie:
            return "No descriptions.";
        case ResourceItem::Prop:
            return Benrow::Tables()->TbPropMould()->Get(subType)->PropDes.Str();
        default:
            return "";
    }
}

std::string DrawRewardsHandler::GetFormattedNumString(int32_t type, int32_t subType,
                                                      const std::string& amount, int32_t summonLv,
                                                      int32_t minZombieLv) {
    switch (static_cast<ResourceItem>(type)) {
        case ResourceItem::Coin:
        case ResourceItem::Gem:
        case ResourceItem::CoinExpress:
        case ResourceItem::CoinProduction:
            return "+" + BNumber::Parse(amount).ToString(true);
        case ResourceItem::Zombie:
        case ResourceItem::ZombieExpress: {
            const auto at = amount.find('#');
            if (at == std::string::npos)
                throw std::out_of_range("the miner amount \"" + amount + "\" has no \"#\" part");
            // Here the part after "#" is shown as the level itself, so "1#12" reads "LVL 12". The
            // two cases below treat it as an offset to a level instead.
            return "LVL " + amount.substr(at + 1);
        }
        case ResourceItem::SummonLvZombie:
            // The floor keeps a negative offset from showing a level below 1: summonLv 1 with
            // "1#-3" reads "LVL 1".
            return fmt::format("LVL {}", std::max(1, summonLv + HashOffset(amount)));
        case ResourceItem::MinimumLvZombie:
            return fmt::format("LVL {}", std::max(1, minZombieLv + HashOffset(amount)));
        case ResourceItem::Prop:
            // Props in these two subtype ranges are shown as a duration, the amount times the
            // prop's ItemParam: "2" with a param of 900 formats 1800. Other props show the plain
            // count.
            if ((subType >= 201 && subType <= 203) || (subType >= 301 && subType <= 305)) {
                const double param =
                    ParseDouble(Benrow::Tables()->TbPropMould()->Get(subType)->ItemParam.Str());
                return TimeExtensions::FormatHMMS(static_cast<float>(ParseDouble(amount) * param));
            }
            return "+" + amount;
        default:
            return "+" + amount;
    }
}

std::optional<std::pair<std::string, std::string>> DrawRewardsHandler::GetFormattedIcon(int32_t type,
                                                                                        int32_t subType) {
    switch (static_cast<ResourceItem>(type)) {
        case ResourceItem::Coin:
        case ResourceItem::CoinExpress:
        case ResourceItem::CoinProduction:
            return std::make_pair(std::string(kIconAtlas), std::string("Icon_1_Gold"));
        case ResourceItem::Gem:
            return std::make_pair(std::string(kIconAtlas), std::string("Icon_3"));
        case ResourceItem::Zombie:
        case ResourceItem::ZombieExpress:
        case ResourceItem::SummonLvZombie:
        case ResourceItem::MinimumLvZombie:
            return std::make_pair(std::string(kIconAtlas), std::string("Icon_4"));
        // Props bring both atlas and sprite from their own row, whereas the kinds above share one
        // atlas with fixed sprite names.
        case ResourceItem::Prop: {
            const auto& icon = Benrow::Tables()->TbPropMould()->Get(subType)->IconId;
            return std::make_pair(icon.IconAtlas.Str(), icon.IconName.Str());
        }
        default:
            return std::nullopt;
    }
}

}  // namespace ore
