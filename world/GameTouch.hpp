#pragma once
// GameTouch: turns the player's one pointer (a finger, or the primary mouse button) into world actions.
// - A press on empty ground pans the camera: the camera target follows the finger's movement at the near clip
//   distance times `moveSensitivity`, x and z clamped to `xBounds` and `zBounds`, y pinned to
//   `fixedYPosition`; the camera smooth-damps towards the target (`smoothTime`) and settles there after the
//   release.
// - A press on a collectable item picks it (a tap collects; no drag starts).
// - A press on a selectable unit takes it in hand: markers show its merge partners within reach, and while
//   held it follows the finger on the plane through it facing the camera, with the landing cursor on the free
//   cell under it, the merge cursor on an equal unit there, or the mining-direction cursor towards an ore
//   next to that cell.
// - On release the held unit merges with an equal unit under the drop point, goes back when the unit there is
//   another one, lands on a droppable cell (picking an item lying within 0.5 of its centre; facing an ore
//   when the mining cursor showed) or goes back to where it was taken.
// - A held press that has moved more than `minSlideDistance` screen pixels is a swipe: every frame it picks
// the
//   item under the finger.
// While the tutorial's group "1001" is at step 5 or 10 the drop resolves at cell (0, 5, 2), while "1002" is
// at step 1 at (0, 5, 3) (when the level has those cells). ToggleTouchMsg switches the whole component (no
// input, no camera smoothing), ToggleDraggingCameraMsg the panning, ToggleDraggingSelectMsg every hold (no
// drag, pan or swipe). Presses over the user interface (a UI element without one of `ignoreUITags`) select
// nothing.
//
// The pointer comes from plat::Input (the same for a window, a touch screen or a played input track); the
// camera is the one on this object, else the main camera. A scene component of the game scene; it keeps the
// SceneGrid and the Merger handed over by UseService. Main thread only.
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "ui/sceneui/SelectionUI.hpp"
#include "world/IComponentService.hpp"

namespace plat {
class Camera;
class Collider;
class GameObject;
class Transform;
}  // namespace plat

namespace ore {

class IPickUpUnit;
class Merger;
class SceneGrid;

class GameTouch : public plat::Component, public IComponentService {
public:
    float moveSensitivity = 1.0f;
    bool lockYPosition = true;
    float fixedYPosition = 10.0f;
    glm::vec2 xBounds{-10.0f, 10.0f};
    glm::vec2 zBounds{-10.0f, 10.0f};
    float smoothTime = 0.1f;
    int selectableLayers = 1;
    int pickableLayers = 1;  // not read
    int barrierLayers = 1;
    int mineralLayers = 1;
    int groundLayers = 1;  // not read
    std::vector<std::string> ignoreUITags;
    float raycastMaxDistance = 1000.0f;
    bool lockObjectYPosition = true;
    float fixedObjectYPosition = 0.0f;
    float deselectDropBackDuration = 0.2f;
    glm::vec3 raycastPosOffset{0.0f};
    float maxMineralHintDist = 1.0f;
    plat::Ref<SelectionUI> selectionCursor;
    plat::Ref<SelectionUI> selectionHintCursor;
    plat::Ref<SelectionUI> mergeDropPointCursor;
    plat::Ref<SelectionUI> mergeHintPointCursor;
    float slideSelectMaxTime = 0.5f;  // not read
    float areaExpandRadius = 2.0f;    // not read
    float minSlideDistance = 5.0f;

    static void DescribeFields(plat::FieldList<GameTouch>& f);

    IComponentService* UseService(IComponentService* service) override;
    void SetCameraPosZ(float zPos, bool instantChange);
    void SetZBounds(const glm::vec2& bounds) { zBounds = bounds; }
    void Pick(IPickUpUnit* unit);

    // --- state, for the scene and tests ---
    plat::Transform* SelectedObject() const;
    glm::vec3 TargetCameraPosition() const { return targetCameraPosition; }
    bool IsDraggingCamera() const { return isDraggingCamera; }
    bool AllowDraggingCamera() const { return allowDraggingCamera; }
    bool AllowDraggingSelect() const { return allowDraggingSelect; }
    // The shown merge-partner markers.
    std::vector<SelectionUI*> MergeHintMarkers() const;
    // The single cursors (landing, mining direction, merge target); nullptr before their first use.
    SelectionUI* LandingCursor() const { return landing_.Get(); }
    SelectionUI* MiningCursor() const { return hint_.Get(); }
    SelectionUI* MergeCursor() const { return mergeTarget_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    // Touch switched off (a settlement, the tutorial) with a unit in hand: the unit goes back to where it was
    // taken from, so that it stands on its cell when the segment's units are carried over or saved.
    void OnDisable() override;

private:
    plat::Camera* MainCamera() const;
    bool IsPointerOverUI(const glm::vec2& s) const;
    plat::Transform* RaycastSelectable(const glm::vec2& s) const;
    glm::vec3 NearWorldPoint(const glm::vec2& s) const;
    glm::vec3 SelectedObjectPos() const;

    void Press(const glm::vec2& s);
    void Hold(const glm::vec2& s);
    void Release();
    void Select(plat::Transform* t);
    void Drag(const glm::vec2& s);
    void Deselect();
    void SmoothCamera();
    void RestoreHeldColliders();

    // The drop point the tutorial pins, if any.
    bool TutorialDropPoint(glm::vec3& out) const;

    SelectionUI* Cursor(plat::Ref<SelectionUI>& slot, const plat::Ref<SelectionUI>& tmpl);
    static void Hide(const plat::Ref<SelectionUI>& cursor);
    SelectionUI* GenerateCursorObject(SelectionUI* tmpl);
    void ReturnCursorObject(SelectionUI* cursor);
    void ReturnAllMergeHints();

    plat::Ref<plat::Camera> mainCamera;
    glm::vec3 lastTouchPosition{0.0f};
    bool isDraggingCamera = false;
    bool allowDraggingCamera = true;
    plat::Ref<plat::Transform> selectedObject;
    bool allowDraggingSelect = true;
    glm::vec3 selectedObjectOriginPos{0.0f};
    glm::vec3 selectedHintDirection{0.0f};
    glm::vec3 cameraVelocity{0.0f};
    bool isSliding = false;
    glm::vec2 slideStartPos{0.0f};
    glm::vec2 slideEndPos{0.0f};
    float slideStartTime = 0.0f;
    glm::vec3 targetCameraPosition{0.0f};
    plat::Ref<SceneGrid> sceneGridService;
    plat::Ref<Merger> mergerService;
    plat::Ref<SelectionUI> landing_, hint_, mergeTarget_;
    std::vector<plat::Ref<plat::Collider>> heldColliders_;  // set aside while their unit is in hand
    std::vector<plat::Ref<SelectionUI>> holdingMergeHintPointCursors;
    std::map<std::string, std::vector<plat::Ref<SelectionUI>>> cursorPool;
};

}  // namespace ore
