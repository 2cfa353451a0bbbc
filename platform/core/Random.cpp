/*
 * Draws its numbers from one shared engine, seeded from random_device on first use; calling Seed
 * restarts it at a repeatable point.
 */
#include "platform/core/Random.hpp"

#include <cmath>

namespace plat {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() {
    // 24 random bits give every float in [0, 1] on an even grid, both ends included.
    uint64_t bits = Engine()() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

Vec2f Random::InsideUnitCircle() {
    float angle = Range(0.0f, 6.28318530718f);
    // The square root spreads points evenly by area: the inner half radius covers a quarter of the
    // disc, and values up to 0.25 land there.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace plat
