#pragma once
// ProgressBar: the bar widget of every screen and world widget that shows a fraction. Callers write
// FillAmount; the bar clamps it to [0, 1] (NaN counts as 0, an empty bar), redraws its fill image and raises
// onProgressChanged with the stored value, on every write, also of the same value.
//
// Drawing depends on the fill image's kind: a filled image gets its fill method, origin and fraction; a
// simple or sliced image is slid out of view along the fill direction by the missing fraction of the padded
// size (the bar's own mask clips it); any other kind logs "ProgressBar: 不支持的图片类型 {0}" on each redraw.
//
// Initialisation (Awake, and after FillImage changes) finds the fill (the first image of the bar's object or
// its children when none is set; none logs an error once and the bar draws nothing), saves the fill rect as
// authored and applies the padding and the direction's pivot. It does not draw; the first write does.
// Main thread; SmoothProgressTo runs as a routine of the bar and stops with it.
#include "platform/core/Task.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UIEvent.hpp"

#include <glm/vec2.hpp>

namespace ore {

enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class ProgressBar : public plat::Component {
public:
    plat::Ref<plat::Image> fillImage;
    plat::Ref<plat::RectTransform> fillRectTransform;
    plat::Ref<plat::RectTransform> rectTransform;
    float fillAmount = 0;
    FillDirection fillDirection = FillDirection::LeftToRight;
    float leftPadding = 0, rightPadding = 0, topPadding = 0, bottomPadding = 0;
    plat::UIEvent<float> onProgressChanged;

    static void DescribeFields(plat::FieldList<ProgressBar>& f) {
        f.Field("fillImage", &ProgressBar::fillImage)
            .Field("rectTransform", &ProgressBar::rectTransform)
            .Field("fillAmount", &ProgressBar::fillAmount)
            .Field("fillDirection", &ProgressBar::fillDirection)
            .Field("leftPadding", &ProgressBar::leftPadding)
            .Field("rightPadding", &ProgressBar::rightPadding)
            .Field("topPadding", &ProgressBar::topPadding)
            .Field("bottomPadding", &ProgressBar::bottomPadding);
    }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

    plat::Image* FillImage() const { return fillImage.Get(); }
    // A different image is stored and the bar initialises again; the current one changes nothing.
    void SetFillImage(plat::Image* image);

    void SetPadding(float left, float right, float top, float bottom);
    // Stores the direction, sets the fill's pivot for it (when the bar has a fill) and redraws.
    void SetFillDirection(FillDirection direction);
    // Moves FillAmount from its value now to the target along a smoothstep over the duration; a duration of 0
    // or less sets the target at once. Moves started earlier keep running: each writes every frame until it
    // ends, and the one that ends last leaves its target.
    void SmoothProgressTo(float target, float duration);
    // Restores the fill rect's size, anchors and pivot as saved at initialisation.
    void ResetFillTransform();
    glm::vec2 GetPivotForDirection() const;
    static glm::vec2 PivotForDirection(FillDirection direction);

protected:
    void Awake() override;

private:
    void Initialize();
    void ApplyPadding();
    void UpdateFillVisual();
    static plat::Task<> SmoothRoutine(plat::Ref<ProgressBar> self, float target, float duration);

    glm::vec2 _originalFillSizeDelta{0, 0};
    glm::vec2 _originalFillAnchorMin{0, 0};
    glm::vec2 _originalFillAnchorMax{0, 0};
    glm::vec2 _originalFillPivot{0, 0};
};

}  // namespace ore
