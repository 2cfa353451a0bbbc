#pragma once
// Drawing of the canvases: each root canvas in draw order (Canvas.hpp), its graphics parents first, clipped
// by RectMask2D, tinted by colour, state tint and canvas-group alpha. Install() adds the UI to the render
// loop's drawers (after the world); headless, it draws only when a picture is asked for
// (RenderLoop::DrawFrame). A test that calls RenderLoop::ResetForTests calls ResetForTests here (or
// EventSystem::ResetForTests) too, so the next canvas installs the UI again.
#include "platform/render/Renderer.hpp"

#include <functional>

namespace plat {

class GameObject;
class Canvas;
class Graphic;

class UIDraw {
public:
    static constexpr int kDrawOrder = 100;
    static void Install();
    static void DrawCanvases(Renderer& renderer);

    // Lays every root canvas out (screen, scaler, layout groups) before a raycast or a draw.
    static void UpdateLayout();

    // Visits the graphics of a canvas in draw order with the clip in force (an empty clip: none).
    static void VisitGraphics(Canvas& canvas, const std::function<void(Graphic&, const RectF* clip)>& fn);

    static void ResetForTests();
};

}  // namespace plat
