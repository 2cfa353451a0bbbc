#include "platform/physics/Collider.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsScene.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace plat {
namespace {

float AxisScale(const glm::mat4& m, int axis) {
    return glm::length(glm::vec3(m[axis]));
}

}  // namespace

Collider::~Collider() {
    PhysicsScene::Get().Remove(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    ShapeChanged();
}

int Collider::layer() const {
    return gameObject()->layer();
}

void Collider::ShapeChanged() {
    PhysicsScene::Get().MarkDirty(*this);
}

void Collider::OnEnable() {
    PhysicsScene::Get().Add(*this);
}
void Collider::OnDisable() {
    PhysicsScene::Get().Remove(*this);
}

Footprint Collider::WorldFootprint() const {
    return BuildFootprint(transform()->localToWorldMatrix());
}

glm::vec3 Collider::ClosestPoint(glm::vec3 position) const {
    Footprint f = WorldFootprint();
    glm::vec2 p = f.ClosestPoint({position.x, position.z});
    return {p.x, std::clamp(position.y, f.yMin, f.yMax), p.y};
}

// ---------------------------------------------------------------- shapes

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Footprint SphereCollider::BuildFootprint(const glm::mat4& m) const {
    float scale = std::max({AxisScale(m, 0), AxisScale(m, 1), AxisScale(m, 2)});
    return Footprint::Circle(glm::vec3(m * glm::vec4(center_, 1)), std::abs(radius_) * scale);
}

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
}

Footprint BoxCollider::BuildFootprint(const glm::mat4& m) const {
    glm::vec3 half = glm::abs(size_) * 0.5f;
    return Footprint::Box(glm::vec3(m * glm::vec4(center_, 1)), glm::vec3(m[0]) * half.x,
                          glm::vec3(m[1]) * half.y, glm::vec3(m[2]) * half.z);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z)");
    direction_ = axis;
    ShapeChanged();
}

Footprint CapsuleCollider::BuildFootprint(const glm::mat4& m) const {
    int axis = std::clamp(direction_, 0, 2);
    float across = 0;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, AxisScale(m, i));
    }
    float r = std::abs(radius_) * across;
    // Along the axis the caps keep their radius; the straight part takes what is left of the height.
    float along = AxisScale(m, axis);
    float halfCore = std::max(0.0f, std::abs(height_) * along * 0.5f - r);
    glm::vec3 dir = along > 0 ? glm::vec3(m[axis]) / along : glm::vec3(0);
    return Footprint::Capsule(glm::vec3(m * glm::vec4(center_, 1)), dir * halfCore, r);
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
}

}  // namespace plat
