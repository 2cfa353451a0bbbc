#pragma once
// The one seedable random generator of the game. Range(int) is [min, max); Range(float) is [min, max].
#include <cstdint>
#include <random>

namespace plat {

struct Vec2f {
    float x = 0;
    float y = 0;
};

class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    static Vec2f InsideUnitCircle();
    static std::mt19937_64& Engine();
};

}  // namespace plat
