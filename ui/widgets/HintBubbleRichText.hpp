#pragma once
// HintBubbleRichText: a hint bubble whose label shows the text value of a data function each time it opens
// (_Function, in the call form "Name(args)", evaluated by the data-function service with no pass-in values),
// so the hint shows current game values. A function that does not parse or evaluate is logged with its text
// and leaves the label as it was.
#include "platform/ui/Label.hpp"
#include "ui/widgets/HintBubble.hpp"

namespace ore {

class HintBubbleRichText : public HintBubble {
public:
    plat::Ref<plat::Label> _Text;
    std::string _Function;

    static void DescribeFields(plat::FieldList<HintBubbleRichText>& f) {
        DescribeHintBubbleFields(f);
        f.Field("_Text", &HintBubbleRichText::_Text).Field("_Function", &HintBubbleRichText::_Function);
    }

protected:
    void DoRender() override;
};

}  // namespace ore
