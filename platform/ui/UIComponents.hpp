#pragma once
// Registers the UI components under their document names ("Canvas", "CanvasScaler", "GraphicRaycaster",
// "CanvasGroup", "Camera", "Image", "RawImage", "UIParticles", "Label", "Button", "Toggle", "Slider",
// "InputField", "ScrollRect", "RectMask2D", "HorizontalLayoutGroup", "VerticalLayoutGroup",
// "GridLayoutGroup"). The start-up calls it once before any template or scene is loaded; calling it again is
// harmless.
namespace plat {

void RegisterUIComponents();

}  // namespace plat
