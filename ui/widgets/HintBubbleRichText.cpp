/*
 * Evaluates a configured function on each opening and writes its text to the label.
 */
#include "ui/widgets/HintBubbleRichText.hpp"

#include "platform/core/Log.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"

namespace ore {

void HintBubbleRichText::DoRender() {
    plat::Label* label = _Text.Get();
    if (!label) return;
    // The label is touched only after parsing and evaluation succeed, so an exception from either
    // leaves the previous text.
    try {
        label->SetText(DataFuncService::Instance().Invoke<std::string>(DataFunc::Parse(_Function)));
    } catch (const std::exception& e) {
        plat::Log::Error("HintBubbleRichText: \"{}\" gives no text: {}", _Function, e.what());
    }
}

}  // namespace ore
