#pragma once
// The card tables: per-card level ladders (TbCardLevelUp) and the cards (TbCardMould).
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// A card's level ladder; see CardLadder.hpp for reading it.
struct CardLevelUp final : ConfigBean {
    std::int32_t CardId{};
    std::vector<CardLevelCost> LevelInfo;

    static constexpr auto Fields() {
        return std::make_tuple(Field("CardId", &CardLevelUp::CardId),
                               Field("LevelInfo", &CardLevelUp::LevelInfo));
    }

    ORE_CONFIG_RECORD(CardLevelUp, "Card.CardLevelUp")
};

ORE_MAP_TABLE(TbCardLevelUp, CardLevelUp, CardId, "Card_TbCardLevelUp");

// A card: art, quality, frame, tag, texts and the level that unlocks it (0 or less: none).
struct CardMould final : ConfigBean {
    std::int32_t Id{};
    CardEffectMine Play{};
    ConfigText Icon;
    QualityColor Quality{};
    std::int32_t QualityFrame{};
    CardTagShow Type;
    ConfigText CardName;
    ConfigText CardDesc;
    ConfigText LevelTitle;
    ConfigText BonusText;
    std::int32_t UnlockMine{};

    static constexpr auto Fields() {
        return std::make_tuple(
            Field("Id", &CardMould::Id), Field("Play", &CardMould::Play), Field("Icon", &CardMould::Icon),
            Field("Quality", &CardMould::Quality), Field("QualityFrame", &CardMould::QualityFrame),
            Field("Type", &CardMould::Type), Field("CardName", &CardMould::CardName),
            Field("CardDesc", &CardMould::CardDesc), Field("LevelTitle", &CardMould::LevelTitle),
            Field("BonusText", &CardMould::BonusText), Field("UnlockMine", &CardMould::UnlockMine));
    }

    ORE_CONFIG_RECORD(CardMould, "Card.CardMould")
};

ORE_MAP_TABLE(TbCardMould, CardMould, Id, "Card_TbCardMould");

}  // namespace ore
