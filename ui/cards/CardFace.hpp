#pragma once
// The face every card view draws the same way: the quality frame (exactly one of Background1..5), the name,
// the picture from the cards atlas, the tag icon and name, and "LEVEL {n}". Works on any view with those
// fields.
#include "ui/cards/CardTerms.hpp"
#include "ui/shop/UiBits.hpp"

#include <fmt/format.h>

namespace ore {

template <typename V>
void ShowQualityFrame(V& v, int32_t qualityFrame) {
    const int index = QualityFrameIndex(qualityFrame);
    const plat::Ref<plat::GameObject>* frames[] = {&v.Background1, &v.Background2, &v.Background3,
                                                   &v.Background4, &v.Background5};
    for (int i = 0; i < 5; ++i) uibits::Show(*frames[i], i == index);
}

template <typename V>
void DrawCardFace(V& v, const CardTerms& t, bool withLevel = true) {
    ShowQualityFrame(v, t.Mould->QualityFrame);
    uibits::SetText(v.CardTitle, t.Mould->CardName.Str());
    uibits::SetSprite(v.CardBigIcon, uibits::kCardsAtlas, t.Mould->Icon.Str());
    uibits::SetSprite(v.AffectSmallIcon, t.Mould->Type.TypeIconAtlas.Str(), t.Mould->Type.TypeIcon.Str());
    uibits::SetText(v.AffectText, CardTagName(t.Mould->Type.TypeText));
    if (withLevel) uibits::SetText(v.CardLevel, fmt::format("LEVEL {}", t.DisplayLv()));
}

}  // namespace ore
