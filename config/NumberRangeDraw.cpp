/*
 * Turns a NumberRange into one random factor, real or whole.
 */
#include "config/NumberRangeDraw.hpp"

#include "platform/core/Random.hpp"

#include <random>

namespace ore {

float DrawRealFactor(const NumberRange& range) {
    if (range.NumMin >= range.NumMax) return static_cast<float>(range.NumMin);
    return plat::Random::Range(static_cast<float>(range.NumMin), static_cast<float>(range.NumMax));
}

std::int64_t DrawIntegerFactor(const NumberRange& range) {
    if (range.NumMax <= range.NumMin) return range.NumMin;
    // Both bounds are inclusive, hence the - 1: 2 to 5 yields 2, 3 or 4. The guard above keeps
    // them ordered.
    std::uniform_int_distribution<std::int64_t> pick(range.NumMin, range.NumMax - 1);
    return pick(plat::Random::Engine());
}

}  // namespace ore
