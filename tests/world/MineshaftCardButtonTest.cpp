// The mineshaft's card button as a table over the card record, its level costs, the items owned, the
// automation unlock and the shaft's automation.
#include <gtest/gtest.h>

#include "world/buildings/BaseMineshaft.hpp"

using namespace ore;

namespace {

// Four levels; each costs 10 card experience and 2 items of kind 5.
CardLevelUp Costs() {
    CardLevelUp up;
    up.CardId = 3;
    for (int i = 0; i < 4; ++i) {
        CardLevelCost c;
        c.CardLevel = i + 1;
        c.CardCost = 10;
        c.ItemCost.Type = 6;
        c.ItemCost.Subtype = 5;
        c.ItemCost.Num = ConfigText("2");
        up.LevelInfo.push_back(c);
    }
    return up;
}

CardData Card(int lv, int64_t exp) {
    CardData c;
    c.Id = 3;
    c.Lv = lv;
    c.Exp = exp;
    return c;
}

TEST(MineshaftCardButtonTest, WhichButtonShows) {
    using B = MineshaftCardButton;
    struct Case {
        const char* name;
        CardData card;
        int64_t owned;
        bool unlocked, automated;
        int needLv;
        B expected;
    };
    const CardLevelUp costs = Costs();
    const Case cases[] = {
        {"automation locked", Card(4, 100), 100, false, false, 1, B::Locked},
        {"locked wins over automated", Card(4, 100), 100, false, true, 1, B::Locked},
        {"automated, an upgrade affordable", Card(2, 10), 2, true, true, 1, B::CanUpgrade},
        {"automated at the last level", Card(4, 1000), 100, true, true, 1, B::Touch},
        {"automated, items short", Card(2, 10), 1, true, true, 1, B::Touch},
        {"manual, card level reached", Card(3, 0), 0, true, false, 3, B::CanMount},
        {"manual, counted levels reach the need", Card(1, 20), 4, true, false, 3, B::CanMount},
        // experience for two levels but items for one: one level counts, so level 3 is not reached
        {"experience for two, items for one", Card(1, 20), 2, true, false, 3, B::NotReachedLv},
        {"card not found", Card(0, 0), 100, true, false, 1, B::NotReachedLv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BaseMineshaft::CardButtonFor(c.card, &costs, c.owned, c.unlocked, c.automated, c.needLv),
                  c.expected);
    }
    EXPECT_EQ(BaseMineshaft::CardButtonFor(Card(1, 0), nullptr, 0, true, false, 1), B::CanMount);
}

}  // namespace
