/*
 * Computes a UI rectangle's size and position on demand from anchors, pivot and sizeDelta, asking
 * the parent's rect() in turn, so a parent's resize needs no update here. The setters solve the
 * same equations backwards for anchoredPosition_ and sizeDelta_, then call MarkMoved.
 */
#include "platform/scene/RectTransform.hpp"

namespace plat {

glm::vec2 RectTransform::ParentSize() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    return p ? p->rect().size() : glm::vec2(0);
}

glm::vec2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return glm::vec2(0);
    Rect pr = p->rect();
    return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::rect() const {
    glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    // With pivot 0.5, raising offsetMin by 10 shrinks sizeDelta by 10 and shifts anchoredPosition
    // by 5; offsetMax changes by 5 - 5 = 0.
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1) - pivot_);
    MarkMoved();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    MarkMoved();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = int(axis);
    // Inverts the size formula in rect(): a parent 200 wide with anchors 0 and 1 needs sizeDelta
    // -50 for size 150.
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    MarkMoved();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = localToWorldMatrix();
    auto w = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

glm::vec3 RectTransform::localPosition() const {
    glm::vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    anchoredPosition_ = glm::vec2(p) - AnchorReference();
    localPosition_.z = p.z;
    MarkMoved();
}

}  // namespace plat
