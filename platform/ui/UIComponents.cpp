/*
 * Fills the component registry with the UI types, pairing each C++ type with the string by which
 * documents refer to it. The work is one flat run of calls, with no state kept here.
 */
#include "platform/ui/UIComponents.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RawImage.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UIParticles.hpp"

namespace plat {

// The string is separate from the C++ name: a class can be renamed freely, but changing its string
// breaks documents that use the old one. A new UI component needs its own line here before
// documents can name it.
void RegisterUIComponents() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<UIParticles>("UIParticles");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Label>("Label");
    // Selectable, the shared base of these widgets, has no entry of its own.
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    // The concrete layouts are registered singly, while UIDraw finds them all through their
    // LayoutGroup base.
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace plat
