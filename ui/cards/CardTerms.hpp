#pragma once
// CardTerms: what the card screens read of one card, from its progress record and its rows of the card
// tables.
// - the level entry is the entry of LevelInfo for the displayed level (CardLevelEntry, clamped to the last
// one);
// - the card is at its last level when the displayed level reaches the number of entries; it then has no next
//   entry and no upgrade;
// - the item need is the whole number in the entry's ItemCost.Num (a non-integer text is broken data and
//   throws), the item count what the player holds of ItemCost.Subtype;
// - an upgrade can be paid now when the card is found, below its last level, and both experience and items
//   cover the entry.
// A card id without rows is the tables' missing-key error. Also: the quality frame index and the tag names.
#include "config/CardTables.hpp"
#include "state/SavedRecords.hpp"

#include <memory>
#include <string>

namespace ore {

struct CardTerms {
    CardData Card;
    std::shared_ptr<const CardMould> Mould;
    std::shared_ptr<const CardLevelUp> Ladder;

    static CardTerms Of(const CardData& card);

    int32_t DisplayLv() const { return Card.DisplayLv(); }
    bool IsLocked() const { return !Card.IsFound() && Mould->UnlockMine > 0; }
    bool AtLastLevel() const;
    const CardLevelCost& Entry() const;
    // The entry after the current one; nullptr at the last level.
    const CardLevelCost* NextEntry() const;
    int64_t CardCost() const { return Entry().CardCost; }
    int64_t ItemNeed() const;
    int64_t ItemCount() const;
    bool EnoughExp() const { return Card.Exp >= CardCost(); }
    bool CanPayNow() const;
    // Exp / CardCost for the bars (a cost of 0 reads as full).
    float Fill() const;
};

// QualityFrame 1, 2, 4, 5 and 6 select frames 0 to 4; any other frame selects none (-1).
int QualityFrameIndex(int32_t qualityFrame);
// "PROFIT", "WORKER", ... for the card tag kinds 1 to 8.
std::string CardTagName(CardTagType type);

}  // namespace ore
