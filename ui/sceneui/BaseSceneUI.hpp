#pragma once
// BaseSceneUI<T>: the base of the small widgets that float over world units (a miner's level, a mineral's
// countdown, the cannon's progress, the amount on a dropped item, the drag cursors). A unit holds the
// widget's template (an object of its own template), calls New on it when it starts and keeps the clone in
// the same field; it moves the clone onto its position with Activate(position), hides it with Deactivate, and
// when it dies destroys the clone only (DestroyInstance does nothing on a template).
//
// New(parent) clones the widget's object, keeping its local placement, under the parent chosen by RootMode:
// InPlace the given parent (none: the scene root), Default the overlay canvas and ThreeDOverlay the world
// canvas (CameraUtil::canvasDefault and canvas3D). A mode outside the three is std::out_of_range; a missing
// canvas is std::logic_error naming it. The clone is marked IsInstance with the template's name as Template,
// and its own canvases follow the world canvases from then on (SceneUICanvases). Main thread.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"
#include "ui/sceneui/ISceneUI.hpp"
#include "ui/sceneui/SceneUICanvases.hpp"

#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

namespace ore {

enum class SceneRootMode { ThreeDOverlay = 0, Default = 1, InPlace = 2 };

// The parent a widget's clone goes under for the mode (see BaseSceneUI::New).
plat::Transform* SceneUIParent(SceneRootMode mode, plat::Transform* given);

template <typename T>
class BaseSceneUI : public plat::Component, public ISceneUI {
public:
    SceneRootMode RootMode = SceneRootMode::ThreeDOverlay;
    plat::Ref<plat::Transform> initParent;

    // The fields every widget serialises, for the widget's own DescribeFields.
    static void DescribeSceneUIFields(plat::FieldList<T>& f) {
        f.Field("RootMode", static_cast<SceneRootMode T::*>(&BaseSceneUI::RootMode))
            .Field("IsInstance", static_cast<bool T::*>(&BaseSceneUI::m_IsInstance))
            .Field("Template", static_cast<std::string T::*>(&BaseSceneUI::m_Template));
    }

    bool IsInstance() const override { return m_IsInstance; }
    void SetIsInstance(bool value) override { m_IsInstance = value; }
    const std::string& Template() const override { return m_Template; }
    void SetTemplate(std::string value) override { m_Template = std::move(value); }

    T* New(plat::Transform* parent) {
        initParent = parent;
        plat::Transform* under = SceneUIParent(RootMode, parent);
        plat::GameObject* clone =
            plat::Instantiate(gameObject(), under ? under->gameObject() : nullptr, false);
        T* widget = clone->GetComponent<T>();
        widget->SetIsInstance(true);
        widget->SetTemplate(name());
        SceneUICanvases::Track(clone);
        return widget;
    }
    void Activate() { gameObject()->SetActive(true); }
    void Activate(const glm::vec3& worldPosition) {
        transform()->SetPosition(worldPosition);
        gameObject()->SetActive(true);
    }
    void Deactivate() { gameObject()->SetActive(false); }
    // Destroys the widget's object when it is a clone; a template stays.
    void DestroyInstance() {
        if (m_IsInstance) plat::Object::Destroy(gameObject());
    }

private:
    bool m_IsInstance = false;
    std::string m_Template;
};

}  // namespace ore
