#pragma once
// Small stateless helpers shared by the rules, the world and the screens: grid cells are integer triples
// (segment, row, column), kept as tuples in saved keys and as integer vectors in the world, hence the
// conversions; open / closed range tests; and positions converted into a canvas rectangle's local
// coordinates. Screen points are pixels from the bottom-left of the screen the frame loop's host reports.
#include <glm/glm.hpp>

#include "platform/render/CameraSetup.hpp"
#include "platform/scene/RectTransform.hpp"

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
    static bool IsBetween(T v, T a, T b) { return a < v && v < b; }
    // a <= v <= b, both ends included.
    template <typename T>
    requires std::is_arithmetic_v<T>
    static bool IsBetweenAndEqual(T v, T a, T b) { return a <= v && v <= b; }

    // The local point (x, y, 0) of canvasTransform under the screen point (rawPos.x, rawPos.y), as for a
    // canvas drawn over the screen without a camera; the camera is accepted and not used.
    static glm::vec3 ToCanvasPos(const glm::vec3& rawPos, const plat::CameraSetup* cam,
                                 const plat::RectTransform& canvasTransform);
    // The local point (x, y, 0) of canvasRect under a world point: projected to the screen by mainCamera,
    // placed on the rectangle's plane through uiCamera, projected back by uiCamera and taken into the
    // rectangle through uiCamera. A step that finds no point (the ray misses the plane) goes on with the zero
    // point.
    static glm::vec3 ToCanvasPosFromWorld(const glm::vec3& rawPos, const plat::CameraSetup& mainCamera,
                                          const plat::CameraSetup& uiCamera,
                                          const plat::RectTransform& canvasRect);
};

}  // namespace ore
