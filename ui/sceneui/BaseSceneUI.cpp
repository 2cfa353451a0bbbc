/*
 * Resolves the parent transform for a widget's clone, asking CameraUtil for the canvas on each
 * call rather than keeping it.
 */
#include "ui/sceneui/BaseSceneUI.hpp"

#include "ui/widgets/CameraUtil.hpp"

namespace ore {

plat::Transform* SceneUIParent(SceneRootMode mode, plat::Transform* given) {
    switch (mode) {
        case SceneRootMode::InPlace:
            return given;
        case SceneRootMode::Default: {
            plat::Canvas* c = CameraUtil::canvasDefault();
            if (!c) throw std::logic_error("BaseSceneUI: no default canvas for a Default widget");
            return c->transform();
        }
        case SceneRootMode::ThreeDOverlay: {
            plat::Canvas* c = CameraUtil::canvas3D();
            if (!c) throw std::logic_error("BaseSceneUI: no world canvas for a ThreeDOverlay widget");
            return c->transform();
        }
    }
    // The switch has no default, so a value outside the enum, such as 3 read from data, falls
    // through to this throw.
    throw std::out_of_range("RootMode: " + std::to_string(static_cast<int>(mode)));
}

}  // namespace ore
