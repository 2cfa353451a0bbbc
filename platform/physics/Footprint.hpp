#pragma once
// Footprint: a shape on the ground plane (world x, z), as the physics scene sees colliders and query volumes.
// A footprint is a convex core of 1 to 8 points (a point, a segment or a counter-clockwise polygon seen from
// above, +x right and +z up) grown by a radius: a circle, a capsule (stadium) or a polygon. Its height range
// [yMin, yMax] only matters to ray casts, which treat the footprint as an upright prism.
// The geometry runs on Box2D's collision module (distance, shape ray casts); the ground plane's (x, z) is
// Box2D's (x, y).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace plat {

struct Footprint {
    static constexpr int kMaxPoints = 8;
    std::array<glm::vec2, kMaxPoints> points{};
    int count = 0;
    float radius = 0;
    float yMin = 0, yMax = 0;

    static Footprint Circle(glm::vec3 center, float radius);
    // From its centre and the (world) half-size vector of each local axis.
    static Footprint Box(glm::vec3 center, glm::vec3 halfX, glm::vec3 halfY, glm::vec3 halfZ);
    static Footprint Box(glm::vec3 center, glm::vec3 halfExtents, const glm::quat& orientation);
    // A capsule whose core runs from centre - halfSegment to centre + halfSegment.
    static Footprint Capsule(glm::vec3 center, glm::vec3 halfSegment, float radius);

    // The bounding rectangle on the ground plane.
    glm::vec2 Min() const;
    glm::vec2 Max() const;

    // The footprints touch or overlap (heights ignored).
    bool Overlaps(const Footprint& other) const;
    // The ground point lies on or inside the footprint.
    bool Contains(glm::vec2 p) const;
    // The point of the footprint nearest to `p` (heights ignored); `p` itself when inside.
    glm::vec2 ClosestPoint(glm::vec2 p) const;
    // Where the ground segment from `p1` to `p2` first enters the footprint: false when it misses or starts
    // inside; else `fraction` (0..1 along the segment) and the outward `normal` there.
    bool RayCast(glm::vec2 p1, glm::vec2 p2, float& fraction, glm::vec2& normal) const;
};

}  // namespace plat
