/*
 * Draws the UI by walking each root canvas's object tree, after a layout pass has settled the
 * rectangles. The walk carries the current clip downwards and hands each active graphic to a
 * callback, which works out the tint, skips what cannot be seen and draws the rest. Install hooks
 * this into the render loop once.
 */
#include "platform/ui/UIDraw.hpp"

#include "platform/core/TestResets.hpp"
#include "platform/render/RenderLoop.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutGroup.hpp"
#include "platform/ui/RectMask2D.hpp"

namespace plat {

namespace {

// Handle of the installed drawer; -1 means not installed.
int gDrawer = -1;

// The clip is passed by value, so a mask narrows its own object and descendants but not its
// siblings.
void Visit(GameObject& g, const Canvas& canvas, std::optional<RectF> clip,
           const std::function<void(Graphic&, const RectF*)>& fn) {
    if (g.IsDestroyed() || !g.activeInHierarchy()) return;
    if (RectMask2D* m = g.GetComponent<RectMask2D>(); m && m->enabled()) {
        if (RectTransform* rt = g.rectTransform()) {
            RectF r = ScreenRectOf(*rt, &canvas);
            // Nested masks intersect: x from 0 to 100 inside x from 50 to 200 leaves 50 to 100.
            clip = clip ? clip->Intersect(r) : r;
        }
    }
    for (Graphic* graphic : g.GetComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled()) fn(*graphic, clip ? &*clip : nullptr);
    }
    Transform* t = g.transform();
    // Children follow their parent's graphics, and later siblings follow earlier ones, so later
    // ones paint on top.
    for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), canvas, clip, fn);
}

}  // namespace

void UIDraw::Install() {
    if (gDrawer >= 0) return;
    gDrawer = RenderLoop::AddDrawer(kDrawOrder, [](Renderer& r) { DrawCanvases(r); });
}

void UIDraw::ResetForTests() {
    if (gDrawer >= 0) RenderLoop::RemoveDrawer(gDrawer);
    gDrawer = -1;
}

void UIDraw::UpdateLayout() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        // The canvas goes first because the groups arrange children within rectangles that depend
        // on its size.
        c->UpdateLayout();
        for (LayoutGroup* g : c->GetComponentsInChildren<LayoutGroup>()) {
            if (g->isActiveAndEnabled()) g->SetLayout();
        }
    }
}

void UIDraw::VisitGraphics(Canvas& canvas, const std::function<void(Graphic&, const RectF*)>& fn) {
    Visit(*canvas.gameObject(), canvas, std::nullopt, fn);
}

void UIDraw::DrawCanvases(Renderer& renderer) {
    UpdateLayout();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        VisitGraphics(*c, [&](Graphic& g, const RectF* clip) {
            Color tint = g.color * g.stateTint();
            tint.a *= CanvasGroup::For(*g.gameObject()).alpha;
            // Fully transparent graphics are skipped before any rectangle is computed.
            if (tint.a <= 0) return;
            const RectF rect = g.ScreenRect();
            if (clip) {
                // Tested before PushClip, so this early return leaves no clip on the renderer's
                // stack.
                if (clip->Intersect(rect).Empty()) return;
                renderer.PushClip(*clip);
            }
            g.Draw(renderer, rect, tint);
            if (clip) renderer.PopClip();
        });
    }
}

}  // namespace plat

namespace {
// Registers the reset during static initialisation; the variable exists only to run that call.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::UIDraw::ResetForTests);
}  // namespace
