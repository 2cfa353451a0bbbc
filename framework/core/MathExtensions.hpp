#pragma once
// Small stateless helpers shared by the rules, the world and the screens: grid cells are integer triples
// (segment, row, column), kept as tuples in saved keys and as integer vectors in the world, hence the
// conversions; and open / closed range tests.
#include <glm/glm.hpp>

#include <tuple>
#include <type_traits>

namespace ore {

class MathExtensions {
public:
    static std::tuple<int, int, int> ToInt3Tuple(const glm::ivec3& v) { return {v.x, v.y, v.z}; }
    static glm::ivec3 ToVector3Int(const std::tuple<int, int, int>& t) {
        return {std::get<0>(t), std::get<1>(t), std::get<2>(t)};
    }
    static std::tuple<int, int> ToInt2Tuple(const glm::ivec2& v) { return {v.x, v.y}; }
    static glm::ivec2 ToVector2Int(const std::tuple<int, int>& t) { return {std::get<0>(t), std::get<1>(t)}; }

    // a < v < b, both ends excluded.
    template <typename T>
        requires std::is_arithmetic_v<T>
    static bool IsBetween(T v, T a, T b) {
        return a < v && v < b;
    }
    // a <= v <= b, both ends included.
    template <typename T>
        requires std::is_arithmetic_v<T>
    static bool IsBetweenAndEqual(T v, T a, T b) {
        return a <= v && v <= b;
    }
};

}  // namespace ore
