/*
 * Keeps the stored card records and carries a card's level over into the bonus table. Its methods
 * work on a copy from GetCard, so a change lasts only once SetAndSave has written it back. The
 * save also has to come before CalcCardBonusEffect, which reads the record afresh to learn the
 * displayed level. InitBonusKeyEffect applies the bonuses of the cards already held, and later
 * level changes pass through the update form, which also takes the previous level's bonus out.
 */
#include "state/rules/CardHandler.hpp"

#include "config/Benrow.hpp"
#include "config/CardLadder.hpp"
#include "state/DictRepositories.hpp"
#include "state/PropHandler.hpp"
#include "state/rules/BonusHandler.hpp"
#include "state/rules/DataFunc.hpp"

namespace ore {

CardData CardHandler::GetCard(int32_t cardId) {
    CardData fresh;
    fresh.Id = cardId;
    return CardRepo::Instance().GetIfContains(cardId, fresh);
}

// True means the card was obtained by this call. False covers both plain added experience and a
// card without a ladder, for which nothing is stored.
bool CardHandler::AddCardExp(int32_t cardId, int64_t amount) {
    CardData card = GetCard(cardId);
    if (Benrow::Tables()->TbCardLevelUp()->GetOrDefault(cardId) == nullptr) return false;
    card.Exp += amount;
    if (card.Lv == 0) {
        card.Lv = 1;
        CardRepo::Instance().SetAndSave(cardId, card);
        // The record now has level 1, so no entry lies below it: the update applies the level-1
        // bonus and undoes nothing.
        CalcCardBonusEffect(cardId, true);
        return true;
    }
    CardRepo::Instance().SetAndSave(cardId, card);
    return false;
}

int64_t CardHandler::UpgrateCardCost(int32_t cardId) {
    const CardData card = GetCard(cardId);
    auto ladder = Benrow::Tables()->TbCardLevelUp()->GetOrDefault(cardId);
    if (ladder == nullptr) return 0;
    const CardLevelCost* entry = CardLevelEntry(*ladder, card.DisplayLv());
    if (entry == nullptr || IsTopCardLevel(*ladder, card.DisplayLv())) return 0;
    // The amount is stored as text; one that is not an integer throws here instead of reading as
    // 0.
    const int64_t amount = DataFunc::ParseInteger(entry->ItemCost.Num.Str(), INT64_MIN, INT64_MAX);
    const auto held = PropHandler::Instance().GetProp(entry->ItemCost.Subtype);
    const int64_t count = held ? held->Num : 0;
    // Reaching a cost exactly is enough: with an amount of 50, holding 50 items passes and 49
    // gives 0.
    return card.Exp >= entry->CardCost && count >= amount ? amount : 0;
}

void CardHandler::SetShowState(int32_t cardId, bool isShow) {
    CardData card = GetCard(cardId);
    card.IsShow = isShow;
    CardRepo::Instance().SetAndSave(cardId, card);
}

void CardHandler::InitBonusKeyEffect() {
    auto tables = Benrow::Tables();
    // Runs over all card rows of the config, held or not; CalcCardBonusEffect skips the cards that
    // have no record or no ladder.
    for (const auto& row : tables->TbCardMould()->DataList()) CalcCardBonusEffect(row->Id, false);
}

void CardHandler::CalcCardBonusEffect(int32_t cardId, bool isUpdate) {
    const CardData card = GetCard(cardId);
    auto ladder = Benrow::Tables()->TbCardLevelUp()->GetOrDefault(cardId);
    if (ladder == nullptr || !card.IsFound()) return;
    const int32_t displayLv = card.DisplayLv();
    const CardLevelCost* entry = CardLevelEntry(*ladder, displayLv);
    if (entry == nullptr || entry->BonusEffect.empty()) return;
    // At the top of the ladder a level-up changes no entry: there is nothing to swap.
    const CardLevelCost* below = displayLv >= 2 ? CardLevelEntry(*ladder, displayLv - 1) : nullptr;
    // Compares addresses, not contents: with three entries, levels 3 and 4 both read the third
    // one, so going on would apply and then undo the same string.
    if (isUpdate && below == entry) return;
    BonusHandler::Instance().ApplyBonusString(entry->BonusEffect.Str());
    if (!isUpdate || below == nullptr || below->BonusEffect.empty()) return;
    BonusHandler::Instance().UndoBonusString(below->BonusEffect.Str());
}

int64_t CardHandler::GetLCardBonusEffect(int32_t bonusType, int32_t target, int32_t id,
                                         int64_t defaultValue) const {
    auto it = LCardBonuses.find(BonusHandler::BonusKey(bonusType, target, std::to_string(id)));
    return it == LCardBonuses.end() ? defaultValue : it->second;
}

int32_t CardHandler::GetBonusDataType(int32_t bonusType) {
    return BonusHandler::GetBonusDataType(bonusType);
}

}  // namespace ore
