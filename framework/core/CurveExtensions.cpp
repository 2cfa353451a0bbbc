/*
 * Samples a quadratic Bezier curve at evenly spaced parameter values; a missing control point is
 * derived from the two ends before the loop, so all samples lie on one curve.
 */
#include "framework/core/CurveExtensions.hpp"

#include <algorithm>

namespace ore {

std::vector<glm::vec3> CurveExtensions::GetQuadraticBezierPoints(const glm::vec3& startPoint,
                                                                 const glm::vec3& endPoint,
                                                                 std::optional<glm::vec3> controlPoint,
                                                                 int segmentCount) {
    const int n = std::max(segmentCount, 2);
    const glm::vec3 control =
        controlPoint ? *controlPoint : CalculateDefaultControlPoint(startPoint, endPoint);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<size_t>(n) + 1);
    // The inclusive bound gives n + 1 points: for n = 4, t is 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= n; ++i) {
        points.push_back(CalculateBezierPoint(static_cast<float>(i) / static_cast<float>(n), startPoint,
                                              control, endPoint));
    }
    return points;
}

glm::vec3 CurveExtensions::CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1,
                                                const glm::vec3& p2) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 CurveExtensions::CalculateDefaultControlPoint(const glm::vec3& start, const glm::vec3& end) {
    const glm::vec3 d = end - start;
    const float length = glm::length(d);
    // The length check keeps coincident ends from dividing by zero and leaves the control point at
    // their midpoint. From (0,0,0) to (4,0,0) the offset is (0,0,1), giving (2,0,2).
    const glm::vec3 offset = length > 0.00001f ? glm::vec3(d.z, d.y, d.x) / length : glm::vec3(0.0f);
    return (start + end) / 2.0f + offset * (length / 2.0f);
}

}  // namespace ore
