#pragma once
// Layout groups: place the active children of their object's rectangle. Children keep their own sizes unless
// the group controls them. The UI lays groups out before every raycast and draw (UIDraw::UpdateLayout) and in
// LateUpdate, parents before children.
// - HorizontalLayoutGroup / VerticalLayoutGroup: children side by side (left to right / top to bottom) with
//   padding and spacing; childAlignment places the block in the rectangle; childControlWidth/Height stretch
//   children across the cross axis.
// - GridLayoutGroup: cells of cellSize, row by row from the top-left; columns from the rectangle's width
//   (Flexible), a fixed column count or a fixed row count. No cells, or a zero cell, is a valid empty layout.
#include "platform/scene/Component.hpp"
#include "platform/ui/Label.hpp"

#include <glm/vec2.hpp>

namespace plat {

class LayoutGroup : public Component {
public:
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void SetLayout() = 0;

protected:
    void LateUpdate() override { SetLayout(); }
    // The active children that take part in the layout.
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts the child's top-left corner at (x, y) from the parent's top-left (y grows downwards).
    static void PlaceTopLeft(RectTransform& child, float x, float y, glm::vec2 size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void DescribeFields(FieldList<HorizontalLayoutGroup>& f);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void DescribeFields(FieldList<VerticalLayoutGroup>& f);
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void DescribeFields(FieldList<GridLayoutGroup>& f);
    void SetLayout() override;
    // Columns and rows for `count` cells in the current rectangle.
    glm::ivec2 GridSize(int count) const;
};

}  // namespace plat
