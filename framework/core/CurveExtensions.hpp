#pragma once
// Points along a quadratic Bezier curve (the world's barrel throw), in single precision.
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace ore {

class CurveExtensions {
public:
    // segmentCount + 1 points from startPoint to endPoint (both included), at least 2 segments; without a
    // control point the default one below is used.
    static std::vector<glm::vec3> GetQuadraticBezierPoints(const glm::vec3& startPoint,
                                                           const glm::vec3& endPoint,
                                                           std::optional<glm::vec3> controlPoint,
                                                           int segmentCount);
    // t clamped to [0, 1]: (1-t)^2 p0 + 2 (1-t) t p1 + t^2 p2.
    static glm::vec3 CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                          const glm::vec3& p2);
    // The midpoint moved by half the distance along the start-to-end direction with x and z exchanged: a path
    // along x bends towards +z, one along z towards +x, one along the diagonal x = z not at all.
    static glm::vec3 CalculateDefaultControlPoint(const glm::vec3& start, const glm::vec3& end);
};

}  // namespace ore
