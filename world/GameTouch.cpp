/*
 * Turns the pointer into play on the grid: a press takes a unit or starts a camera pan, a hold
 * drags or pans, and a release drops the unit, merges it or sends it back. Update reads the input
 * each frame and calls Press, Hold or Release; Select and Deselect open and close the time a unit
 * is in hand. In between they share the unit's starting position, the colliders switched off for
 * it and the cursors that show where it would land. The grid and the merger arrive through
 * UseService, and without a grid a dropped unit goes back to its start. Panning only moves a
 * target position, which the camera then follows smoothly.
 */
#include "world/GameTouch.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/arch/EventBus.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/UIRaycast.hpp"
#include "state/Messages.hpp"
#include "state/TutorialServices.hpp"
#include "world/Merger.hpp"
#include "world/SceneGrid.hpp"
#include "world/units/IPickUpUnit.hpp"
#include "world/units/ISelectableUnit.hpp"

namespace ore {

namespace {

// Drops the height, so that distances and directions are measured on the grid's plane however high
// the unit is held.
glm::vec3 Ground(glm::vec3 p) {
    return {p.x, 0.0f, p.z};
}

// A critically damped spring towards `target` (the camera's smoothing), with no speed limit.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    // The floor keeps the division below away from zero when the smoothing time is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // Never overshoot the target.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : glm::vec3(0.0f);
    }
    return out;
}

}  // namespace

void GameTouch::DescribeFields(plat::FieldList<GameTouch>& f) {
    f.Field("moveSensitivity", &GameTouch::moveSensitivity)
        .Field("lockYPosition", &GameTouch::lockYPosition)
        .Field("fixedYPosition", &GameTouch::fixedYPosition)
        .Field("xBounds", &GameTouch::xBounds)
        .Field("zBounds", &GameTouch::zBounds)
        .Field("smoothTime", &GameTouch::smoothTime)
        .Field("selectableLayers", &GameTouch::selectableLayers)
        .Field("pickableLayers", &GameTouch::pickableLayers)
        .Field("barrierLayers", &GameTouch::barrierLayers)
        .Field("mineralLayers", &GameTouch::mineralLayers)
        .Field("groundLayers", &GameTouch::groundLayers)
        .Field("ignoreUITags", &GameTouch::ignoreUITags)
        .Field("raycastMaxDistance", &GameTouch::raycastMaxDistance)
        .Field("lockObjectYPosition", &GameTouch::lockObjectYPosition)
        .Field("fixedObjectYPosition", &GameTouch::fixedObjectYPosition)
        .Field("deselectDropBackDuration", &GameTouch::deselectDropBackDuration)
        .Field("raycastPosOffset", &GameTouch::raycastPosOffset)
        .Field("maxMineralHintDist", &GameTouch::maxMineralHintDist)
        .Field("selectionCursor", &GameTouch::selectionCursor)
        .Field("selectionHintCursor", &GameTouch::selectionHintCursor)
        .Field("mergeDropPointCursor", &GameTouch::mergeDropPointCursor)
        .Field("mergeHintPointCursor", &GameTouch::mergeHintPointCursor)
        .Field("slideSelectMaxTime", &GameTouch::slideSelectMaxTime)
        .Field("areaExpandRadius", &GameTouch::areaExpandRadius)
        .Field("minSlideDistance", &GameTouch::minSlideDistance);
}

void GameTouch::Awake() {
    plat::Ref<GameTouch> self(this);
    plat::EventBus::Register<Messages::ToggleTouchMsg>([self](const Messages::ToggleTouchMsg& m) {
        if (GameTouch* t = self.Get()) t->SetEnabled(m.IsOn);
    }).UnregisterWhenDestroyed(*this);
    plat::EventBus::Register<Messages::ToggleDraggingCameraMsg>(
        [self](const Messages::ToggleDraggingCameraMsg& m) {
            if (GameTouch* t = self.Get()) t->allowDraggingCamera = m.IsOn;
        })
        .UnregisterWhenDestroyed(*this);
    plat::EventBus::Register<Messages::ToggleDraggingSelectMsg>(
        [self](const Messages::ToggleDraggingSelectMsg& m) {
            if (GameTouch* t = self.Get()) t->allowDraggingSelect = m.IsOn;
        })
        .UnregisterWhenDestroyed(*this);
    plat::Camera* camera = GetComponent<plat::Camera>();
    // A camera on this object wins over the main camera. The target starts at the camera's own
    // position, so nothing moves before the first pan.
    mainCamera = camera ? camera : plat::Camera::main();
    if (plat::Camera* c = mainCamera.Get()) {
        targetCameraPosition = c->transform()->position();
        if (lockYPosition) {
            targetCameraPosition.y = fixedYPosition;
            c->transform()->SetPosition(targetCameraPosition);
        }
    }
}

plat::Camera* GameTouch::MainCamera() const {
    return mainCamera.Get();
}

IComponentService* GameTouch::UseService(IComponentService* service) {
    // The service's type decides which slot it fills, so the calls can come in either order; a
    // service of another type is ignored.
    if (auto* grid = dynamic_cast<SceneGrid*>(service)) {
        sceneGridService = grid;
    } else if (auto* merger = dynamic_cast<Merger*>(service)) {
        mergerService = merger;
    }
    return this;
}

// Without instantChange only the target moves, and the camera follows it only while
// isDraggingCamera is set. zPos is taken as it is, without clamping to zBounds.
void GameTouch::SetCameraPosZ(float zPos, bool instantChange) {
    targetCameraPosition.z = zPos;
    if (lockYPosition) targetCameraPosition.y = fixedYPosition;
    if (instantChange)
        if (plat::Camera* c = MainCamera()) c->transform()->SetPosition(targetCameraPosition);
}

void GameTouch::Pick(IPickUpUnit* unit) {
    if (unit) unit->Pick();
}

plat::Transform* GameTouch::SelectedObject() const {
    return selectedObject.Get();
}

glm::vec3 GameTouch::SelectedObjectPos() const {
    plat::Transform* t = selectedObject.Get();
    // When the object is gone the position it was taken from stands in for it. The offset is added
    // in both cases.
    return (t ? t->position() : selectedObjectOriginPos) + raycastPosOffset;
}

void GameTouch::Update() {
    const plat::Input& in = plat::Input::Current();
    const glm::vec2 s = in.PointerPosition();
    if (in.PointerDown()) {
        Press(s);
        if (in.PointerUp()) Release();  // a tap within one frame ends its press too
    } else if (in.PointerHeld()) {
        Hold(s);
    } else if (in.PointerUp()) {
        Release();
    }
    // Release does not clear isDraggingCamera, so the camera keeps gliding to its target after the
    // finger lifts, until a press lands on a selectable object. The glide pauses while the pointer
    // is over UI.
    if (allowDraggingCamera && isDraggingCamera && !IsPointerOverUI(s)) SmoothCamera();
}

void GameTouch::SmoothCamera() {
    plat::Camera* c = MainCamera();
    if (!c) return;
    plat::Transform* t = c->transform();
    t->SetPosition(
        SmoothDamp(t->position(), targetCameraPosition, cameraVelocity, smoothTime, plat::Time::deltaTime()));
}

// Elements with one of the ignored tags let the touch through; a single element without such a tag
// is enough to block it.
bool GameTouch::IsPointerOverUI(const glm::vec2& s) const {
    for (const plat::RaycastResult& r : plat::UIRaycastAll(s)) {
        plat::GameObject* g = r.gameObject.Get();
        if (!g) continue;
        const bool ignored = std::any_of(ignoreUITags.begin(), ignoreUITags.end(),
                                         [g](const std::string& tag) { return g->CompareTag(tag); });
        if (!ignored) return true;
    }
    return false;
}

plat::Transform* GameTouch::RaycastSelectable(const glm::vec2& s) const {
    plat::Camera* c = MainCamera();
    if (!c) return nullptr;
    const plat::Ray ray = c->ScreenPointToRay(s);
    plat::RaycastHit hit;
    if (!plat::Physics::Raycast(ray.origin, ray.direction, hit, raycastMaxDistance, selectableLayers))
        return nullptr;
    return hit.collider ? hit.collider->transform() : nullptr;
}

// Pan distances are differences between points on the near plane, so moveSensitivity has to scale
// them up to the wanted camera movement.
glm::vec3 GameTouch::NearWorldPoint(const glm::vec2& s) const {
    plat::Camera* c = MainCamera();
    return c ? c->ScreenToWorldPoint({s.x, s.y, c->nearClipPlane}) : glm::vec3(0.0f);
}

void GameTouch::Press(const glm::vec2& s) {
    slideStartPos = s;
    slideStartTime = plat::Time::time();
    isSliding = true;
    // The UI test for units is made in Select. A press on a unit that lies under UI therefore
    // selects nothing, and it does not start a pan either.
    if (plat::Transform* hit = RaycastSelectable(s)) {
        Select(hit);
        isDraggingCamera = false;
        return;
    }
    Deselect();
    lastTouchPosition = NearWorldPoint(s);
    isDraggingCamera = true;
    // Starting again from where the camera is now cancels what was left of an earlier glide;
    // otherwise the new pan would be added to the old target.
    if (plat::Camera* c = MainCamera()) targetCameraPosition = c->transform()->position();
}

void GameTouch::Hold(const glm::vec2& s) {
    // isSliding is set by Press, so a hold whose press was not seen here is ignored. With
    // allowDraggingSelect off the method ends here, which stops panning and slide pick-up as well
    // as dragging.
    if (!isSliding || !allowDraggingSelect) return;
    slideEndPos = s;
    if (selectedObject.Get()) {
        Drag(s);
        return;
    }
    if (allowDraggingCamera && isDraggingCamera) {
        const glm::vec3 w = NearWorldPoint(s);
        // The camera moves against the finger: with a sensitivity of 10, a finger going from x 1.0
        // to 0.8 moves the target by +2. The bounds must hold the smaller value in x and the
        // larger in y, as std::clamp requires.
        targetCameraPosition.x = std::clamp(
            targetCameraPosition.x + (lastTouchPosition.x - w.x) * moveSensitivity, xBounds.x, xBounds.y);
        targetCameraPosition.y += (lastTouchPosition.y - w.y) * moveSensitivity;
        if (lockYPosition) targetCameraPosition.y = fixedYPosition;
        targetCameraPosition.z = std::clamp(
            targetCameraPosition.z + (lastTouchPosition.z - w.z) * moveSensitivity, zBounds.x, zBounds.y);
        // Each frame measures from the previous one, so a movement is added to the target only
        // once.
        lastTouchPosition = w;
    }
    // The distance is taken from the press point, so a finger that merely trembles collects
    // nothing. Past that distance, pick-up units under the finger are collected in the same stroke
    // that pans the camera.
    if (glm::distance(slideStartPos, slideEndPos) > minSlideDistance && !IsPointerOverUI(s)) {
        if (plat::Transform* hit = RaycastSelectable(s))
            if (auto* item = hit->gameObject()->GetComponent<IPickUpUnit>()) Pick(item);
    }
}

void GameTouch::Release() {
    if (!isSliding) return;
    Deselect();
    ReturnAllMergeHints();
    isSliding = false;
}

void GameTouch::Select(plat::Transform* t) {
    // Whatever is still in hand is dropped first, because the lines below overwrite both the
    // reference and the position it would return to.
    Deselect();
    if (IsPointerOverUI(plat::Input::Current().PointerPosition())) return;
    selectedObject = t;
    selectedObjectOriginPos = t->position();
    // A pick-up unit is collected at once and never stays in hand, so the selection is cleared and
    // the later Drag and Deselect have nothing to work on.
    if (auto* item = t->gameObject()->GetComponent<IPickUpUnit>()) {
        Pick(item);
        selectedObject = nullptr;
        selectedObjectOriginPos = glm::vec3(0.0f);
        return;
    }
    auto* unit = t->gameObject()->GetComponent<ISelectableUnit>();
    if (!unit) return;
    unit->Select();
    // The unit in hand moves with the finger: its own colliders would make every cell under it look taken.
    for (plat::Collider* c : t->gameObject()->GetComponentsInChildren<plat::Collider>()) {
        // Only colliders that were on are remembered, so RestoreHeldColliders does not switch on
        // one that was off before.
        if (!c->enabled()) continue;
        c->SetEnabled(false);
        heldColliders_.emplace_back(c);
    }
    SceneGrid* grid = sceneGridService.Get();
    Merger* merger = mergerService.Get();
    // Its cell stays its own meanwhile: a drop that goes back returns it there.
    if (grid && !heldColliders_.empty()) grid->ClaimCell(selectedObjectOriginPos, t->gameObject());
    ReturnAllMergeHints();
    if (!grid || !merger) return;
    std::vector<plat::Collider*> near;
    grid->FindSegmentOverlaps(Ground(SelectedObjectPos()), selectableLayers, near, t->gameObject());
    for (plat::Collider* c : near) {
        // Here 0 and negative results both mean no marker; Deselect treats them differently.
        if (merger->CheckMergeable(t->gameObject(), c->gameObject()) <= 0) continue;
        if (SelectionUI* marker = GenerateCursorObject(mergeHintPointCursor.Get()))
            marker->Activate(c->transform()->position());
    }
}

void GameTouch::Drag(const glm::vec2& s) {
    plat::Transform* held = selectedObject.Get();
    plat::Camera* c = MainCamera();
    if (!held || !c) return;
    const plat::Ray ray = c->ScreenPointToRay(s);
    // The unit slides on a plane that passes through its present position and faces the camera.
    // With the camera at height 10 looking straight down and the unit at height 2, normal and ray
    // are both (0, -1, 0), denom is 1 and distance is (2 - 10) * -1 = 8, so the point is again at
    // height 2.
    glm::vec3 normal = c->transform()->forward();
    normal = glm::length(normal) < 1e-5f ? glm::vec3(0.0f) : glm::normalize(normal);
    const float denom = glm::dot(normal, ray.direction);
    // A ray almost parallel to the plane has no usable crossing and would divide by nearly zero. A
    // camera without a forward direction ends here too, since its normal was set to zero.
    if (std::abs(denom) < 1e-6f) return;
    const float distance = glm::dot(held->position() - ray.origin, normal) / denom;
    if (distance <= 0.0f) return;
    glm::vec3 point = ray.PointAt(distance);
    if (lockObjectYPosition) point.y = fixedObjectYPosition;
    held->SetPosition(point);
    const glm::vec3 p = Ground(point);
    SceneGrid* grid = sceneGridService.Get();
    if (!grid) return;
    const auto [found, cell] =
        grid->FindGridCellAvailableCenter(point, barrierLayers, true, maxMineralHintDist);
    if (!found) {
        Hide(landing_);
        Hide(hint_);
        return;
    }
    plat::GameObject* other = nullptr;
    Merger* merger = mergerService.Get();
    // The held object is left out of the probe so that it is not found as its own partner.
    if (grid->FindOverlap(cell, selectableLayers, other, held->gameObject(), false) && merger &&
        merger->CheckMergeable(held->gameObject(), other) > 0) {
        if (SelectionUI* cursor = Cursor(mergeTarget_, mergeDropPointCursor)) cursor->Activate(cell);
    } else {
        Hide(mergeTarget_);
    }
    std::vector<plat::Collider*> minerals;
    // With no mineral around the cell both cursors are hidden, so even the plain landing cursor
    // needs a mineral nearby.
    if (!grid->FindCrossOverlap(cell, mineralLayers, minerals, nullptr, false) || minerals.empty()) {
        Hide(hint_);
        Hide(landing_);
        return;
    }
    plat::Collider* nearest = nullptr;
    // The starting value doubles as the limit. With a limit of 1.5, minerals at 1.8 and 1.2 give
    // the one at 1.2, while a single mineral at 1.8 leaves nearest null.
    float best = maxMineralHintDist;
    glm::vec3 bestPoint{0.0f};
    for (plat::Collider* m : minerals) {
        const glm::vec3 q = m->ClosestPoint(p);
        const float d = glm::distance(q, p);
        if (d < best) best = d, nearest = m, bestPoint = q;
    }
    if (nearest) {
        // The direction runs from the cell's centre to the closest point of the mineral. It is
        // kept after the drag because Deselect hands it to the unit's Release.
        selectedHintDirection = Ground(bestPoint) - cell;
        if (SelectionUI* cursor = Cursor(hint_, selectionHintCursor)) {
            cursor->Activate(cell);
            cursor->SetDirection(selectedHintDirection);
        }
        Hide(landing_);
    } else if (glm::distance(p, cell) < maxMineralHintDist) {
        Hide(hint_);
        if (SelectionUI* cursor = Cursor(landing_, selectionCursor)) cursor->Activate(cell);
    } else {
        Hide(hint_);
        Hide(landing_);
    }
}

// Replaces the drop point with a fixed cell during certain tutorial steps. When it returns false,
// out is left alone, so Deselect can fill it with the finger's position first and ignore the
// result.
bool GameTouch::TutorialDropPoint(glm::vec3& out) const {
    const TutorialStep step = TutorialServices::CurrentStep();
    glm::ivec3 cell;
    if (step.GroupId == "1001" && (step.StepIndex == 5 || step.StepIndex == 10)) {
        cell = {0, 5, 2};
    } else if (step.GroupId == "1002" && step.StepIndex == 1) {
        cell = {0, 5, 3};
    } else {
        return false;
    }
    SceneGrid* grid = sceneGridService.Get();
    if (!grid || !grid->HasCell(cell)) return false;  // a level without that cell drops where the finger is
    out = grid->FindSegmentGridPos(cell);
    return true;
}

void GameTouch::Deselect() {
    plat::Transform* held = selectedObject.Get();
    // This covers both an empty hand and a unit that was destroyed while held; there is nothing to
    // drop in either case.
    if (!held) {
        selectedObject = nullptr;
        return;
    }
    auto* unit = held->gameObject()->GetComponent<ISelectableUnit>();
    // The hint's state and position are read before the Hide calls below, which deactivate the
    // cursor and would make it look as if no hint had been shown.
    SelectionUI* hintCursor = hint_.Get();
    const bool hintShown = hintCursor && hintCursor->gameObject()->activeSelf();
    const glm::vec3 hintPos = hintShown ? hintCursor->transform()->position() : glm::vec3(0.0f);
    if (unit) unit->Deselect();
    Hide(landing_);
    Hide(hint_);
    Hide(mergeTarget_);

    SceneGrid* grid = sceneGridService.Get();
    Merger* merger = mergerService.Get();
    glm::vec3 d = Ground(SelectedObjectPos());
    TutorialDropPoint(d);
    plat::GameObject* self = held->gameObject();
    // The merge rule at `at`: 1 merged, 0 go back, -1 no partner there (`probed` is what the probe found).
    auto mergeAt = [&](const glm::vec3& at, plat::GameObject*& probed) {
        probed = nullptr;
        if (!grid || !grid->FindOverlap(at, selectableLayers, probed, self, true) || !probed) return -1;
        const int r = merger ? merger->CheckMergeable(self, probed) : -1;
        if (r >= 1) {
            // After a merge the callers return at once and never reach the restore further down,
            // so the colliders have to come back here, while the unit still exists.
            RestoreHeldColliders();
            merger->Merge(self, probed);
            return 1;
        }
        return r == 0 ? 0 : -1;
    };
    plat::GameObject* probed = nullptr;
    // The first try is at the drop point itself. A partner there that answers 0 sends the unit
    // back without looking at the hinted cell.
    int r = mergeAt(d, probed);
    if (r == 1) {
        selectedObject = nullptr;
        return;
    }
    bool back = r == 0;
    if (!back) {
        // A visible hint decides the landing place, even over the finger's position or a tutorial
        // cell, so the unit lands where the cursor showed.
        if (hintShown) d = hintPos;
        if (!grid || !grid->CheckDroppable(d, barrierLayers)) back = true;
    }
    if (!back) {
        if (hintShown) {
            // The hinted cell can differ from the one just probed, so the merge rule runs again
            // there. This also renews probed for the pick-up test below.
            r = mergeAt(d, probed);
            if (r == 1) {
                selectedObject = nullptr;
                return;
            }
            back = r == 0;
        }
    }
    RestoreHeldColliders();
    // A released unit is off the physics scene on its way (its collider answers again when it stands): the
    // cell it goes to is kept for it meanwhile.
    glm::vec3 to = selectedObjectOriginPos;
    // back is still false only if the droppable test passed, and that needs a grid, so grid is not
    // null here.
    if (!back) {
        const glm::vec3 c = grid->FindGridCellCenter(d);
        // A pick-up unit standing within 0.5 of the landing cell's centre is collected before the
        // unit is sent there.
        if (probed && glm::distance(probed->transform()->position(), c) < 0.5f)
            if (auto* item = probed->GetComponent<IPickUpUnit>()) Pick(item);
        if (unit) unit->Release(c, 0.1f, selectedHintDirection);
        to = c;
    } else if (unit) {
        unit->Release(selectedObjectOriginPos, deselectDropBackDuration, selectedHintDirection);
    }
    if (grid && unit) grid->ClaimCell(to, self);
    selectedObject = nullptr;
}

void GameTouch::RestoreHeldColliders() {
    for (auto& c : heldColliders_)
        if (plat::Collider* collider = c.Get()) collider->SetEnabled(true);
    // Emptying the list makes a second call harmless and lets the next Select start with a clean
    // one.
    heldColliders_.clear();
}

// Creates the cursor on first use and keeps it in its slot, so later calls reuse it; one that has
// been destroyed is created again. Without a template the result is null, which callers must test.
SelectionUI* GameTouch::Cursor(plat::Ref<SelectionUI>& slot, const plat::Ref<SelectionUI>& tmpl) {
    if (SelectionUI* c = slot.Get()) return c;
    SelectionUI* t = tmpl.Get();
    if (!t) return nullptr;
    slot = t->New(nullptr);
    return slot.Get();
}

void GameTouch::Hide(const plat::Ref<SelectionUI>& cursor) {
    if (SelectionUI* c = cursor.Get()) c->Deactivate();
}

SelectionUI* GameTouch::GenerateCursorObject(SelectionUI* tmpl) {
    if (!tmpl) return nullptr;
    // The pool is keyed by the template's name, while ReturnCursorObject files by
    // cursor->Template(). The two must agree, or returned cursors would never be found again.
    auto& stack = cursorPool[tmpl->name()];
    SelectionUI* cursor = nullptr;
    // Pooled cursors may have been destroyed meanwhile; such entries are thrown away until a
    // living one turns up or the stack is empty.
    while (!stack.empty() && !cursor) {
        cursor = stack.back().Get();
        stack.pop_back();
    }
    if (!cursor) cursor = tmpl->New(nullptr);
    cursor->Activate();
    holdingMergeHintPointCursors.push_back(cursor);
    return cursor;
}

void GameTouch::ReturnCursorObject(SelectionUI* cursor) {
    cursor->Deactivate();
    cursorPool[cursor->Template()].push_back(cursor);
}

void GameTouch::ReturnAllMergeHints() {
    // Markers that no longer exist are skipped, and the list is cleared afterwards so that none
    // goes back to the pool twice.
    for (const auto& ref : holdingMergeHintPointCursors)
        if (SelectionUI* c = ref.Get()) ReturnCursorObject(c);
    holdingMergeHintPointCursors.clear();
}

std::vector<SelectionUI*> GameTouch::MergeHintMarkers() const {
    std::vector<SelectionUI*> out;
    for (const auto& ref : holdingMergeHintPointCursors)
        if (SelectionUI* c = ref.Get()) out.push_back(c);
    return out;
}

}  // namespace ore
