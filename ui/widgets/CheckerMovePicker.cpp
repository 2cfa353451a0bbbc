/*
 * Polls the pointer each Update and turns a press, drag and release into a source and a
 * destination cell. Pick does the geometry and writes the picker fields, which OnPress copies to
 * the source and OnDrag to the destination. ShowDestination then places the signs from those
 * cells.
 */
#include "ui/widgets/CheckerMovePicker.hpp"

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Camera.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

namespace ore {

namespace {

void Show(const plat::Ref<plat::Transform>& sign, bool on) {
    if (plat::Transform* t = sign.Get()) t->gameObject()->SetActive(on);
}

}  // namespace

void CheckerMovePicker::Awake() {
    Show(srcSign, false);
    Show(desSign, false);
    Show(lineSign, false);
}

void CheckerMovePicker::Update() {
    // The order lets a press and release seen in one update run all three steps. A drag that
    // leaves the collider continues, since the collider is tested on the press alone.
    const plat::Input& input = plat::Input::Current();
    const glm::vec2 pointer = input.PointerPosition();
    if (input.PointerDown() && HitsOwnCollider(pointer)) {
        pressed_ = true;
        OnPress(pointer);
    }
    if (!pressed_) return;
    if (input.PointerHeld()) OnDrag(pointer);
    // Testing held as well as up ends the drag even if the up event was not seen.
    if (input.PointerUp() || !input.PointerHeld()) {
        pressed_ = false;
        OnRelease();
    }
}

bool CheckerMovePicker::HitsOwnCollider(glm::vec2 screen) const {
    const plat::Camera* camera = plat::Camera::main();
    if (!camera) return false;
    const plat::Ray ray = camera->ScreenPointToRay(screen);
    plat::RaycastHit hit;
    if (!plat::Physics::Raycast(ray.origin, ray.direction, hit)) return false;
    return hit.collider && hit.collider->gameObject() == gameObject();
}

bool CheckerMovePicker::Pick(glm::vec2 screen) {
    const plat::Camera* camera = plat::Camera::main();
    if (!camera || count.x <= 0 || count.y <= 0 || size.x <= 0 || size.y <= 0) return false;
    const plat::Ray ray = camera->ScreenPointToRay(screen);
    const glm::vec3 origin = transform()->InverseTransformPoint(ray.origin);
    // Transforming two points and subtracting gives the direction in local space, including the
    // object's rotation and scale, so the plane is simply y = 0.
    const glm::vec3 direction = transform()->InverseTransformPoint(ray.origin + ray.direction) - origin;
    // A ray parallel to the plane would divide by almost zero below.
    if (std::abs(direction.y) < 1e-9f) return false;
    const float t = -origin.y / direction.y;
    const glm::vec3 hit = origin + direction * t;
    const glm::vec2 counts(count);
    // Shifts the origin from the grid's centre to its corner and flips z so rows grow towards -z.
    // With 8 by 4 cells of size 1, a hit at x 0.3, z -0.5 gives (4.3, 2.5), so cell (4, 2) and
    // index 4 + 8 * 2 = 20.
    pickerPos = (glm::vec2(hit.x, -hit.z) + size * counts / 2.0f) / size;
    // Hits outside the grid snap to the nearest edge cell. The 0.01 keeps the far edge inside: 8.0
    // becomes 7.99, hence column 7 and not 8.
    pickerPos = glm::clamp(pickerPos, glm::vec2(0), counts - 0.01f);
    pickerPosInt = glm::ivec2(pickerPos);
    pickerIndex = pickerPosInt.x + count.x * pickerPosInt.y;
    return true;
}

glm::vec3 CheckerMovePicker::CellCenter(glm::ivec2 cell) const {
    // Inverse of the mapping in Pick, taken at the cell's middle: cell (4, 2) of the default grid
    // gives (0.5, 0, -0.5).
    return {size.x * (cell.x + 0.5f - count.x / 2.0f), 0, -size.y * (cell.y + 0.5f - count.y / 2.0f)};
}

void CheckerMovePicker::OnPress(glm::vec2 screen) {
    if (!Pick(screen)) return;
    srcPos = pickerPosInt;
    srcIndex = pickerIndex;
    if (plat::Transform* s = srcSign.Get()) s->SetLocalPosition(CellCenter(srcPos));
    Show(srcSign, true);
    desPos = srcPos;
    desIndex = srcIndex;
    _pickerLastIndex = pickerIndex;
    ShowDestination();
}

void CheckerMovePicker::OnDrag(glm::vec2 screen) {
    if (!Pick(screen) || pickerIndex == _pickerLastIndex) return;
    _pickerLastIndex = pickerIndex;
    desPos = pickerPosInt;
    desIndex = pickerIndex;
    ShowDestination();
}

void CheckerMovePicker::ShowDestination() {
    const glm::vec3 from = CellCenter(srcPos);
    const glm::vec3 to = CellCenter(desPos);
    if (plat::Transform* d = desSign.Get()) d->SetLocalPosition(to);
    if (plat::Transform* line = lineSign.Get()) {
        line->SetLocalPosition(from);
        // LookAt takes a world point while the cells are local, and the line must already stand at
        // its start for the direction to be right.
        line->LookAt(transform()->TransformPoint(to));
        glm::vec3 scale = line->localScale();
        scale.z = glm::distance(from, to);
        line->SetLocalScale(scale);
    }
    const bool apart = desIndex != srcIndex;
    Show(desSign, apart);
    Show(lineSign, apart);
}

void CheckerMovePicker::OnRelease() {
    Show(srcSign, false);
    Show(desSign, false);
    Show(lineSign, false);
    _pickerLastIndex = -1;
    plat::Log::Info("[Checker Move Picker] {} --> {}", srcIndex, desIndex);
}

}  // namespace ore
