#pragma once
// PanelRoot: the panel kit's root, a component on the UI canvas object. It holds the canvas, camera, scaler
// and raycaster the panels live under and one parent per panel level; panels of a level are instantiated
// under that level's parent (under the root's own object when the level has none). PanelManager is the kit's
// manager component, on the "UIManager" object the start-up makes under the root.
#include "platform/panels/PanelLevel.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/GraphicRaycaster.hpp"

#include <array>

namespace plat {

class PanelRoot : public Component {
public:
    // The root of the loaded scenes (kept objects included), or nullptr.
    static PanelRoot* Instance();

    Ref<Camera> camera;
    Ref<Canvas> canvas;
    Ref<CanvasScaler> canvasScaler;
    Ref<GraphicRaycaster> graphicRaycaster;

    RectTransform* LevelParent(PanelLevel level) const { return levels_[static_cast<int>(level)].Get(); }
    void SetLevelParent(PanelLevel level, RectTransform* parent) {
        levels_[static_cast<int>(level)] = parent;
    }
    // Where a panel of the level goes: its level parent, else the root's own transform.
    Transform* ParentFor(PanelLevel level) const;

private:
    std::array<Ref<RectTransform>, kPanelLevelCount> levels_;
};

class PanelManager : public Component {};

}  // namespace plat
