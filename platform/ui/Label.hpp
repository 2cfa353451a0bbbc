#pragma once
// Label: text drawn in the rectangle with a size, colour, weight and alignment; with richText on, the tags of
// RichText.hpp change colour, weight and size inside the text. One style wraps at the rectangle's width when
// wrap is on; text of several styles is laid out line by line ("\n"), without wrapping.
#include "platform/render/TextStyle.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RichText.hpp"

#include <string>

namespace plat {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;

    Label() { raycastTarget = false; }

    static void DescribeFields(FieldList<Label>& f) {
        DescribeGraphicFields(f);
        f.Field("text", &Label::text)
            .Field("fontSize", &Label::fontSize)
            .Field("bold", &Label::bold)
            .Field("alignment", &Label::alignment)
            .Field("richText", &Label::richText)
            .Field("wrap", &Label::wrap);
    }

    void SetText(std::string value) { text = std::move(value); }
    // The text as runs of one style (one run when rich text is off).
    std::vector<TextRun> Runs() const;
    // The text without its tags.
    std::string PlainText() const;

    void Draw(Renderer& renderer, const RectF& rect, Color tint) override;
};

}  // namespace plat
