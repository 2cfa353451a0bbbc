#pragma once
// Graphic: the base of every drawn UI element (Image, RawImage, Label). It draws over its RectTransform, is
// hit by the UI raycast when raycastTarget is set, and is tinted by its colour, by the state colour a
// Selectable gives it and by the alpha of the canvas groups above it.
#include "platform/render/Color.hpp"
#include "platform/render/RectF.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/RectTransform.hpp"

namespace plat {

class Canvas;

// The bounds of a rectangle in screen pixels, mapped through its canvas (nullptr: UI world space is screen).
RectF ScreenRectOf(const RectTransform& rect, const Canvas* canvas);

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The fields every graphic serialises ("color", "raycastTarget"), for a subclass's DescribeFields.
    template <typename T>
    static void DescribeGraphicFields(FieldList<T>& f) {
        f.Field("color", static_cast<Color T::*>(&Graphic::color))
            .Field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

    RectTransform* rectTransform() const;
    // The root canvas the graphic draws in (nullptr outside any canvas).
    Canvas* canvas() const;
    // The bounds of the rectangle in screen pixels.
    RectF ScreenRect() const;

    // What a Selectable's state transition multiplies the colour by.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }

    // Draws into `rect` (screen pixels) with the colour already combined with the state tint and group alpha.
    virtual void Draw(Renderer& renderer, const RectF& rect, Color tint) = 0;

private:
    Color stateTint_ = Color::White();
};

}  // namespace plat
