#pragma once
// RectTransform: the placement of a UI object as a rectangle relative to its parent's rectangle.
//
// The maths (all in the parent's local space, per axis):
//   parent size P (the parent RectTransform's rect size; zero when the parent is not a RectTransform)
//   rect size      = P * (anchorMax - anchorMin) + sizeDelta
//   anchor point   = parent rect min + P * (anchorMin + (anchorMax - anchorMin) * pivot)
//   local position = anchor point + anchoredPosition          (z is kept as given)
//   rect (local, relative to the pivot) = (-pivot * size, size)
//   offsetMin = anchoredPosition - sizeDelta * pivot           (lower-left corner to lower-left anchor)
//   offsetMax = anchoredPosition + sizeDelta * (1 - pivot)     (upper-right corner to upper-right anchor)
// Setting an offset keeps the other corner in place. Changing the parent's size keeps the anchored position,
// so the object follows its anchors.
#include "platform/scene/Transform.hpp"

#include <array>

namespace plat {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v) {
        anchorMin_ = v;
        MarkMoved();
    }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v) {
        anchorMax_ = v;
        MarkMoved();
    }
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v) {
        pivot_ = v;
        MarkMoved();
    }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(glm::vec2 v) {
        anchoredPosition_ = v;
        MarkMoved();
    }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v) {
        sizeDelta_ = v;
        MarkMoved();
    }

    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void SetOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
    void SetOffsetMax(glm::vec2 v);

    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    glm::vec3 localPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

private:
    glm::vec2 ParentSize() const;
    glm::vec2 AnchorReference() const;
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
};

}  // namespace plat
