/*
 * Computes a coin's amount from its record and flags the pick for the tutorial.
 */
#include "world/pickups/DropCoin.hpp"

#include "framework/core/BNumber.hpp"
#include "state/TutorialServices.hpp"
#include "state/services/EffectsService.hpp"

namespace ore {

std::string DropCoin::Amount() const {
    // Initialize must have set the record before an amount is asked for.
    return EffectsService::GetDropProduction(*m_GridInfo);
}

std::string DropCoin::AmountText() const {
    return BNumber::Parse(Amount()).ToString(true);
}

void DropCoin::AfterPick() {
    TutorialServices::TempStorage().SetTempBool("PickCoin", true);
}

}  // namespace ore
