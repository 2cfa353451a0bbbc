#pragma once
// The random factor of a drawn amount (NumberRange): the amount is factor x NumUnit. Draws come from the
// game's one generator (plat::Random). A range written with NumMin above NumMax draws NumMin, like a range
// whose bounds are equal, instead of drawing from an empty or reversed interval.
#include "config/ValueRecords.hpp"

#include <cstdint>

namespace ore {

// Coin and gem amounts: a real number between NumMin and NumMax, both ends possible (single precision).
float DrawRealFactor(const NumberRange& range);

// Every other kind: an integer from NumMin up to but excluding NumMax; NumMin when NumMax <= NumMin.
std::int64_t DrawIntegerFactor(const NumberRange& range);

}  // namespace ore
