#pragma once
// SceneUICanvases: the world-space widgets that carry canvases of their own (the bars, countdowns and buttons
// over chests, gates, forges and mineshafts) go off and on with the world canvases. While the settle display
// has the world canvases off, every canvas of a live widget clone is disabled, so none of them is drawn or
// hit by a tap, and a clone made meanwhile starts with its canvases disabled; turning the world canvases on
// enables them all again. Only the canvases change: which widgets their units show or hide (the objects'
// active state) stays as the units set it, so each widget comes back as its unit left it.
// BaseSceneUI::New tracks every clone it makes. Main thread.
#include "platform/scene/GameObject.hpp"

namespace ore {

class SceneUICanvases {
public:
    static bool Shown();
    static void SetShown(bool shown);
    // Takes the canvases of a widget clone (its own and any below it) in, in the current state.
    static void Track(plat::GameObject* widget);
    static void ResetForTests();
};

}  // namespace ore
