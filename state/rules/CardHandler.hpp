#pragma once
// CardHandler: the player's card progress (CardRepo) and each card's part of the bonus table.
//
// A card's ladder is the LevelInfo list of its TbCardLevelUp row; entry i belongs to displayed level i + 1
// (displayed level = max(Lv, 1)). The table holds, for every obtained card, the bonus string of its displayed
// level's entry: CalcCardBonusEffect applies it and, on an update (a level-up), undoes the entry below with
// that entry's own keys, so an upgraded card leaves exactly its new level's bonus. A level past the ladder
// reads the last entry (no further upgrade).
//
// AddCardExp obtains a card on its first experience (stored at level 1, its level-1 bonus joins the table)
// and otherwise only adds experience; levels are raised by the card-upgrade command. UpgrateCardCost is the
// item amount of the next upgrade when the experience and the item count cover it, else 0. Process-wide
// (framework singleton base); main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "config/CardTables.hpp"
#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class CardHandler : public Singleton<CardHandler> {
public:
    int32_t FoundaryBonus = -1;
    std::unordered_map<std::string, int64_t> LCardBonuses;
    std::unordered_map<std::string, float> FCardBonuses;

    CardData GetCard(int32_t cardId);
    bool AddCardExp(int32_t cardId, int64_t amount);
    int64_t UpgrateCardCost(int32_t cardId);
    void SetShowState(int32_t cardId, bool isShow);

    void InitBonusKeyEffect();
    void CalcCardBonusEffect(int32_t cardId, bool isUpdate);
    void UpdateSingleBonusKeyEffect(int32_t cardId) { CalcCardBonusEffect(cardId, true); }
    int64_t GetLCardBonusEffect(int32_t bonusType, int32_t target, int32_t id, int64_t defaultValue) const;
    static int32_t GetBonusDataType(int32_t bonusType);
};

}  // namespace ore
