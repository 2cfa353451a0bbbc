/*
 * Places, draws and animates the pointer hand. SetPositionToUI records the target and its
 * settings, then SetPosition converts the position through CanvasPoint and moves the rectangle.
 * Update turns the animation name and a clock into the image's press and slide values, which Draw
 * reads to shape the glove. Initialize has to come first, because it supplies the canvas, the
 * rectangle and the image that the other methods look for.
 */
#include "guide/Finger.hpp"

#include "guide/CanvasPoint.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace ore::Lintor {

namespace {
constexpr float kPi = 3.14159265358979f;

// Gives 20 points, five on a quarter circle around each corner centre, running counter-clockwise
// from angle 0 with y up. r must not exceed either half size, or the corner centres cross and the
// outline is no longer convex, as FillConvexPolygon needs.
std::vector<glm::vec2> RoundedBox(glm::vec2 c, glm::vec2 half, float r) {
    std::vector<glm::vec2> pts;
    const glm::vec2 corners[4] = {{half.x - r, half.y - r},
                                  {-half.x + r, half.y - r},
                                  {-half.x + r, -half.y + r},
                                  {half.x - r, -half.y + r}};
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= 4; ++s) {
            const float a = kPi / 2 * k + kPi / 2 * s / 4;
            pts.push_back(c + corners[k] + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    return pts;
}
}  // namespace

void FingerImage::Draw(plat::Renderer& renderer, const plat::RectF& rect, plat::Color tint) {
    if (rect.Empty()) return;
    // Geometry in a 100 x 130 box with the fingertip at (22, 125); the transform's z rotation turns it.
    const plat::RectTransform* rt = rectTransform();
    const float angle = rt ? glm::radians(rt->eulerAngles().z) : 0;
    // The smaller ratio keeps the proportions: a 200 x 130 rectangle gives 1, not 2. A full press
    // shrinks the hand to 0.88 of that.
    const float k = std::min(rect.w / 100, rect.h / 130) * (1 - 0.12f * press);
    const glm::vec2 pivot = rt ? glm::vec2(rect.x + rt->pivot().x * rect.w, rect.y + rt->pivot().y * rect.h)
                               : glm::vec2(rect.x, rect.y + rect.h);
    const glm::vec2 tip(22, 125);
    const float c = std::cos(angle), s = std::sin(angle);
    // Measures from the fingertip before scaling and turning, so the tip stays on the pivot, plus
    // slide, at any press or angle.
    auto map = [&](glm::vec2 p) {
        const glm::vec2 d = (p - tip) * k;
        return pivot + slide + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    };
    auto shape = [&](std::vector<glm::vec2> pts, plat::Color col) {
        for (auto& p : pts) p = map(p);
        renderer.FillConvexPolygon(pts, col);
    };
    const plat::Color outline = plat::Color::Bytes(60, 40, 30).WithAlpha(tint.a);
    const plat::Color glove = plat::Color::Bytes(255, 246, 232) * tint;
    const plat::Color cuff = plat::Color::Bytes(242, 160, 60) * tint;
    // Outline first (slightly larger), then the glove: index finger, three folded fingers, palm, cuff.
    for (int pass = 0; pass < 2; ++pass) {
        // Half size and radius grow by the same amount, so the corner centres stay put and the
        // border is equally wide all round.
        const float g = pass == 0 ? 5.0f : 0.0f;
        const plat::Color col = pass == 0 ? outline : glove;
        shape(RoundedBox({22, 95}, {11 + g, 32 + g}, 11 + g), col);
        shape(RoundedBox({45, 62}, {11 + g, 14 + g}, 10 + g), col);
        shape(RoundedBox({66, 58}, {11 + g, 13 + g}, 10 + g), col);
        shape(RoundedBox({85, 52}, {10 + g, 12 + g}, 9 + g), col);
        shape(RoundedBox({52, 38}, {38 + g, 26 + g}, 18 + g), col);
        shape(RoundedBox({8, 50}, {12 + g, 9 + g}, 8 + g), col);
        shape(RoundedBox({52, 9}, {30 + g, 9 + g}, 6 + g), pass == 0 ? outline : cuff);
    }
    // A ring at the fingertip while pressed.
    if (press > 0.05f)
        renderer.DrawCircle(pivot + slide, 14 + 22 * press, plat::Color{1, 1, 1, 0.8f * press * tint.a}, 4);
}

// An image already set is kept; otherwise it is looked up on this object. The hand starts hidden
// until Show is called.
void Finger::Initialize(plat::Canvas* canvas, plat::Camera* uiCamera, plat::Camera* worldCamera) {
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    m_WorldCamera = worldCamera;
    m_RectTransform = gameObject()->rectTransform();
    if (!m_FingerImage) m_FingerImage = GetComponent<FingerImage>();
    if (auto* image = m_FingerImage.Get()) image->raycastTarget = false;
    Hide();
}

void Finger::Show() {
    gameObject()->SetActive(true);
}
void Finger::Hide() {
    gameObject()->SetActive(false);
}

// The second argument is ignored: the offset and area type used are those last stored by
// SetPositionToUI.
void Finger::SetPosition(const glm::vec3& worldPosition, glm::vec2) {
    plat::RectTransform* rect = m_RectTransform.Get();
    if (!rect || !m_Canvas) return;
    const glm::vec2 p =
        CanvasPoint(worldPosition, m_AreaType, m_Canvas.Get(), m_UiCamera.Get(), m_WorldCamera.Get());
    rect->SetAnchoredPosition(p + m_TargetOffset);
}

void Finger::SetPositionToUI(plat::RectTransform* target, AreaType areaType, FollowType followType,
                             glm::vec2 offset) {
    if (!target) return;
    // Compared before m_TargetUI is overwritten, or a new target would go unnoticed. The position
    // is stored for Follow as well, so a later switch to Fixed on the same target uses the place
    // it had at first.
    if (!m_TargetUI || m_TargetUI.Get() != target) m_TargetFixedPos = target->position();
    m_TargetUI = target;
    m_TargetOffset = offset;
    m_AreaType = areaType;
    m_FollowType = followType;
    SetPosition(followType == FollowType::Fixed ? m_TargetFixedPos : target->position(), offset);
}

void Finger::SetRotation(float degrees) {
    transform()->SetLocalEulerAngles({0, 0, degrees});
}
void Finger::SetScale(float scale) {
    transform()->SetLocalScale({scale, scale, scale});
}

// Repeating the current name keeps the clock, so calls in each frame do not restart the motion. An
// empty name leaves the running animation alone.
void Finger::PlayAnimation(const std::string& state) {
    if (state.empty()) return;
    if (state != m_State) m_Clock = 0;
    m_State = state;
}

void Finger::SetSize(glm::vec2 size) {
    if (auto* rect = m_RectTransform.Get()) rect->SetSizeDelta(size);
}

void Finger::SetColor(plat::Color color) {
    if (auto* image = m_FingerImage.Get()) image->color = color;
}

void Finger::Update() {
    FingerImage* image = m_FingerImage.Get();
    if (!image) return;
    m_Clock += plat::Time::deltaTime();
    // Cleared in each frame, so a state other than "Tap" or "Drag" shows the hand at rest.
    image->press = 0;
    image->slide = {0, 0};
    if (m_State == "Tap") {
        // Press in over 0.2 s, hold, let go: a tap every 0.9 s.
        const float t = std::fmod(m_Clock, 0.9f);
        image->press = t < 0.2f ? t / 0.2f : t < 0.35f ? 1.0f : t < 0.55f ? 1 - (t - 0.35f) / 0.2f : 0.0f;
    } else if (m_State == "Drag") {
        const float t = std::fmod(m_Clock, 1.6f) / 1.6f;
        // The quarter turn is there because the unrotated glove points along +y. At rotation 0 and
        // t = 0.5 the slide below is (0, -45).
        const float angle = glm::radians(transform()->eulerAngles().z) + kPi / 2;
        image->slide = glm::vec2(std::cos(angle), std::sin(angle)) * (-90 * t);
        image->press = t < 0.1f ? t / 0.1f : 1.0f;
    }
}

}  // namespace ore::Lintor
