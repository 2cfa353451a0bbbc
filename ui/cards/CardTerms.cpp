/*
 * Joins a card's saved record with its two table rows and answers questions about level, cost and
 * payment from them. Of rejects an empty ladder once, so Entry can dereference its result
 * unchecked. Costs are read through Entry on each call, so they follow a change to the Card
 * member.
 */
#include "ui/cards/CardTerms.hpp"

#include "config/Benrow.hpp"
#include "config/CardLadder.hpp"
#include "config/ConfigError.hpp"
#include "state/PropHandler.hpp"

#include <charconv>
#include <stdexcept>

namespace ore {

CardTerms CardTerms::Of(const CardData& card) {
    const auto& tables = *Benrow::Tables();
    CardTerms t{card, tables.TbCardMould()->Get(card.Id), tables.TbCardLevelUp()->Get(card.Id)};
    if (t.Ladder->LevelInfo.empty())
        throw std::out_of_range("card " + std::to_string(card.Id) + " has no levels");
    return t;
}

bool CardTerms::AtLastLevel() const {
    return IsTopCardLevel(*Ladder, Card.Lv);
}

const CardLevelCost& CardTerms::Entry() const {
    return *CardLevelEntry(*Ladder, Card.Lv);
}

const CardLevelCost* CardTerms::NextEntry() const {
    if (AtLastLevel()) return nullptr;
    // Levels count from 1 and the list from 0, so the displayed level is the index of the next
    // entry: level 3 of 5 gives index 3, the fourth entry.
    return &Ladder->LevelInfo[static_cast<size_t>(DisplayLv())];
}

int64_t CardTerms::ItemNeed() const {
    const std::string text = Entry().ItemCost.Num.Str();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12.5" yields 12 without an error
    // and only the end check rejects it.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("card " + std::to_string(Card.Id) + ": item cost \"" + text +
                                    "\" is not a whole number");
    return value;
}

int64_t CardTerms::ItemCount() const {
    return PropHandler::Instance().GetProp(Entry().ItemCost.Subtype)->Num;
}

bool CardTerms::CanPayNow() const {
    return Card.IsFound() && !AtLastLevel() && EnoughExp() && ItemCount() >= ItemNeed();
}

float CardTerms::Fill() const {
    const int64_t cost = CardCost();
    // Keeps a zero divisor out of the division below, whose result is not capped: 30 of 20 gives
    // 1.5.
    if (cost <= 0) return 1.0f;
    return static_cast<float>(Card.Exp) / static_cast<float>(cost);
}

int QualityFrameIndex(int32_t qualityFrame) {
    switch (qualityFrame) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        default:
            return -1;
    }
}

std::string CardTagName(CardTagType type) {
    return std::string(EnumName(type));
}

}  // namespace ore
