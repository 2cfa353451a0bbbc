/*
 * Turns a step's interaction and finger settings into scene objects: a mask on the canvas's Screen
 * layer, highlight frames as children of that mask, and a hand beside it. Initialize must succeed
 * first, since the other methods reach the mask through a Ref and skip it when it is empty.
 * Requests with a delay remember a generation counter and run only if it is unchanged when the
 * delay ends; highlights and the hand have separate counters, so one can be cancelled without the
 * other. Clicks come back from the mask component and are passed on to the objects that were hit.
 */
#include "guide/GuideInteraction.hpp"

#include "framework/startup/PackagePanelLoaderPool.hpp"
#include "framework/startup/ResourceLoader.hpp"
#include "guide/BaseFrame.hpp"
#include "guide/Finger.hpp"
#include "guide/GuideMaskImage.hpp"
#include "guide/LogUtil.hpp"
#include "guide/PenetrationMask.hpp"
#include "platform/assets/Resources.hpp"
#include "platform/core/DelayedActions.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"

namespace ore::Lintor {

namespace {

// The mask material asset: {"$type": "Material", "shader": ..., "properties": {"_Name": number or [x, y, z,
// w]}}.
std::shared_ptr<plat::Material> MaterialFromAsset(const plat::AssetPtr& asset) {
    // A missing asset or one that is not a JSON object gives nullptr, which the caller must
    // handle.
    if (!asset || !asset->HasJson() || !asset->Json().is_object()) return nullptr;
    const auto& doc = asset->Json();
    auto material = std::make_shared<plat::Material>(doc.value("shader", std::string()));
    if (auto props = doc.find("properties"); props != doc.end() && props->is_object()) {
        for (const auto& [name, value] : props->items()) {
            const int id = plat::Material::PropertyToID(name);
            if (value.is_number()) {
                material->SetFloat(id, value.get<float>());
            } else if (value.is_array()) {
                glm::vec4 v(0);
                // Components that are absent or not numbers stay 0, so [1, 2] becomes (1, 2, 0,
                // 0); entries after the fourth are ignored.
                for (size_t i = 0; i < 4 && i < value.size(); ++i)
                    if (value[i].is_number()) v[static_cast<int>(i)] = value[i].get<float>();
                material->SetVector(id, v);
            }
        }
    }
    return material;
}

plat::GameObject* ScreenLayer(plat::Canvas* canvas) {
    if (!canvas) return nullptr;
    // Only direct children of the canvas object are searched, and a destroyed one still in the
    // list is passed over.
    for (const auto& child : canvas->gameObject()->children())
        if (!child->IsDestroyed() && child->name() == "Screen") return child.get();
    return nullptr;
}

std::shared_ptr<plat::Template> BuiltInTemplate(const std::string& path) {
    return PackagePanelLoaderPool::TemplateOf(plat::Resources::Load(path));
}

}  // namespace

void GuideInteraction::Initialize(plat::Canvas* canvas, plat::Camera* uiCamera, plat::Camera* worldCamera) {
    // The canvas and cameras are stored before the layer check, because frames and the hand are
    // given them later.
    m_Canvas = canvas;
    m_UiCamera = uiCamera;
    m_WorldCamera = worldCamera;
    plat::GameObject* screen = ScreenLayer(canvas);
    if (!screen) {
        LogUtil::LogError("UI画布缺少Screen层，引导遮罩无法创建");
        return;
    }
    plat::GameObject* mask = plat::GameObject::CreateUI("[GuideMask]", screen);
    mask->SetTag("GuideMask");
    mask->SetLayer(canvas->gameObject()->layer());
    mask->transform()->SetAsFirstSibling();
    mask->transform()->SetLocalScale({1, 1, 1});
    mask->transform()->SetLocalPosition({0, 0, 0});
    m_Mask = mask;

    auto* component = mask->AddComponent<PenetrationMask>();
    m_MaskComponent = component;
    auto source = MaterialFromAsset(ResourceLoader::LoadMaterial("DefaultPackage", MaskMaterialPath));
    if (!source) LogUtil::LogError(std::string("引导遮罩材质未找到: ") + MaskMaterialPath);
    // Without the asset the mask is still built, only with a null material.
    m_Material = source ? std::make_shared<plat::Material>(*source) : nullptr;
    component->Material = m_Material;
    // The callback holds a Ref rather than a bare pointer, so a click after this component is gone
    // does nothing.
    plat::Ref<GuideInteraction> self = this;
    component->OnTargetFrameClick.Add(
        [self](plat::PointerEventData& e, const std::vector<plat::RaycastResult>& hits) {
            if (auto* layer = self.Get()) layer->OnHighlightAreaClicked(e, hits);
        });

    auto* image = mask->AddComponent<GuideMaskImage>();
    image->color = {0, 0, 0, 0.5f};
    image->raycastTarget = true;
    image->material = m_Material;
    m_MaskImage = image;

    plat::RectTransform* rect = mask->rectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    // The mask starts hidden and appears only when a step asks for it.
    mask->SetActive(false);
}

void GuideInteraction::SetupMask(bool show, plat::Color color) {
    plat::GameObject* mask = m_Mask.Get();
    if (!mask) return;
    // This flag outlives the call: AddHighlightArea reads it to choose the frame's size and
    // radius, so SetupMask has to run before the highlights are added.
    m_ShowMask = show;
    mask->SetActive(show);
    if (auto* image = m_MaskImage.Get()) image->color = color;
}

// Activates the mask without touching its colour or m_ShowMask, so the sizing of later frames is
// unaffected.
void GuideInteraction::SetMaskOnly() {
    if (auto* mask = m_Mask.Get()) mask->SetActive(true);
}

void GuideInteraction::ClearInteractAreas() {
    if (auto* mask = m_Mask.Get()) mask->SetActive(false);
    if (auto* component = m_MaskComponent.Get()) component->Reset();
    // Dropping the material here is undone by SetAllowInteractAreas, which assigns m_Material
    // again.
    if (auto* image = m_MaskImage.Get()) image->material = nullptr;
    ClearHighlights();
}

void GuideInteraction::ClearHighlights() {
    // The counter must advance even when no frame exists yet, because a delayed request may still
    // be waiting to create one.
    ++m_HighlightGeneration;
    for (auto& object : m_HighlightObjects)
        if (auto* g = object.Get()) plat::Object::Destroy(g);
    m_HighlightObjects.clear();
    m_HighlightAreas.clear();
}

// Unlike ClearInteractAreas, this leaves the mask's material and the PenetrationMask's settings as
// they are, but it also hides the hand.
void GuideInteraction::ClearInteraction() {
    if (auto* mask = m_Mask.Get()) mask->SetActive(false);
    ClearHighlights();
    ++m_FingerGeneration;
    if (auto* finger = m_Finger.Get()) finger->Hide();
}

void GuideInteraction::Destroy() {
    // The frames are children of the mask; clearing them first also empties the lists and cancels
    // pending highlights.
    ClearHighlights();
    if (auto* mask = m_Mask.Get()) plat::Object::Destroy(mask);
}

void GuideInteraction::BlockAllInput(bool block) {
    m_IsBlockAllInput = block;
    // Blocking keeps the colour the mask already has, with half-transparent black as the fallback
    // when there is no image. Unblocking hides the mask through the same call.
    const plat::Color current = m_MaskImage ? m_MaskImage->color : plat::Color{0, 0, 0, 0.5f};
    SetupMask(block, current);
    if (block) ClearHighlights();
}

void GuideInteraction::SetAllowInteractAreas(const InteractionConfig& config) {
    // An empty list removes the frames but does not change whether the mask is shown.
    if (config.allowInteractAreas.empty()) {
        ClearHighlights();
        return;
    }
    // Clearing has to come before the counter is read below. If it stood at 4, this makes it 5 and
    // the delayed action remembers 5; any later clear makes it 6 and the action does nothing.
    ClearHighlights();
    if (auto* mask = m_Mask.Get()) mask->SetActive(true);
    if (auto* image = m_MaskImage.Get()) image->material = m_Material;
    if (config.delay > 0) {
        const int generation = m_HighlightGeneration;
        plat::Ref<GuideInteraction> self = this;
        // The config is captured by value, since the caller's object may be gone when the delay
        // ends.
        plat::DelayedActions::Run(config.delay, GetHandle(), [self, generation, config] {
            GuideInteraction* layer = self.Get();
            if (layer && layer->m_HighlightGeneration == generation)
                layer->SetAllowInteractAreas_Internal(config);
        });
    } else {
        SetAllowInteractAreas_Internal(config);
    }
}

void GuideInteraction::SetAllowInteractAreas_Internal(const InteractionConfig& config) {
    // Targets are looked up here, after any delay, so one that appears during the wait is still
    // found. A missing target is logged and skipped, and the rest still get their frames.
    for (const std::string& path : config.allowInteractAreas) {
        plat::GameObject* target = plat::GameObject::Find(path);
        if (!target) {
            LogUtil::LogWarning("允许交互的UI对象 " + path + " 未找到");
            continue;
        }
        plat::RectTransform* rect = target->rectTransform();
        if (!rect) {
            LogUtil::LogWarning("引导高亮目标UI " + path + " 未找到");
            continue;
        }
        AddHighlightArea(rect, config);
    }
}

// Builds the frame in order: instantiate under the mask, hand over target and cameras, set the
// look, then call the frame's Initialize, and only then read FrameType to set up the mask
// component.
void GuideInteraction::AddHighlightArea(plat::RectTransform* target, const InteractionConfig& config) {
    plat::GameObject* mask = m_Mask.Get();
    if (!target || !mask) return;
    m_HighlightAreas.push_back(target);
    auto frameTemplate = BuiltInTemplate(config.highlightPrefab);
    if (!frameTemplate) {
        LogUtil::LogError("引导高亮预制体未找到: " + config.highlightPrefab);
        return;
    }
    plat::GameObject* instance = plat::Instantiate(*frameTemplate, mask);
    instance->transform()->SetAsLastSibling();
    instance->transform()->SetLocalScale({1, 1, 1});
    m_HighlightObjects.push_back(instance);
    BaseFrame* frame = instance->GetComponent<BaseFrame>();
    if (!frame) return;
    frame->SetTarget(target, m_Canvas.Get(), m_UiCamera.Get(), m_WorldCamera.Get());
    frame->SetPosition(target->position(), config.highlightOffset, config.areaType, config.followType);
    frame->SetColor(config.highlightColor);
    frame->SetRaycast(true);
    // With the dim mask off, the frame gets size (0, 0) and radius 0 in place of the configured
    // values.
    frame->SetSize(m_ShowMask ? config.highlightSize : glm::vec2(0, 0));
    frame->SetRadius(m_ShowMask ? config.highlightRadius : 0);
    frame->Initialize();
    // A frame of type None stays in the scene, but the mask component is not pointed at its
    // target.
    if (frame->FrameType == BaseFrameType::None) return;
    // The shape argument is 1 for a circle and 0 for any other type. The configured size and
    // radius are passed here even when the frame itself was given zeros.
    if (auto* component = m_MaskComponent.Get())
        component->Initialize(target, config.areaType, config.followType, config.highlightSize,
                              config.highlightRadius, frame->FrameType == BaseFrameType::Circle ? 1 : 0,
                              config.highlightOffset, m_Canvas.Get(), m_UiCamera.Get(), m_WorldCamera.Get());
}

void GuideInteraction::OnHighlightAreaClicked(plat::PointerEventData& e,
                                              const std::vector<plat::RaycastResult>& hits) {
    LogUtil::Log("Highlight area clicked");
    for (const plat::RaycastResult& hit : hits) {
        // Each Ref is resolved just before use, because a handler run earlier in the loop may have
        // destroyed a later object.
        plat::GameObject* g = hit.gameObject.Get();
        if (g)
            plat::EventSystem::Execute<plat::IPointerClickHandler>(
                g, e, &plat::IPointerClickHandler::OnPointerClick);
    }
}

// Returns only frames that still exist, so the result can be shorter than the stored list.
std::vector<plat::GameObject*> GuideInteraction::HighlightObjects() const {
    std::vector<plat::GameObject*> out;
    for (const auto& object : m_HighlightObjects)
        if (auto* g = object.Get(); g && !g->IsDestroyed()) out.push_back(g);
    return out;
}

// --- the hand ---

void GuideInteraction::ShowFinger(const FingerConfig& config) {
    if (config.targetArea.empty()) {
        LogUtil::LogWarning("引导手指目标UI路径为空");
        return;
    }
    // A hand made from another template is hidden and destroyed, and the Ref is reset so that the
    // check below builds a new one.
    if (Finger* finger = m_Finger.Get();
        finger && !m_FingerPrefabPath.empty() && m_FingerPrefabPath != config.fingerPrefab) {
        finger->Hide();
        plat::Object::Destroy(finger->gameObject());
        m_Finger.Reset();
    }
    if (!m_Finger) {
        // The path must be stored first because CreateFingerInstance reads the member. If creation
        // fails, m_Finger stays empty and the next ShowFinger tries again.
        m_FingerPrefabPath = config.fingerPrefab;
        if (!CreateFingerInstance()) return;
    }
    if (config.delay > 0) {
        // The hand already exists at this point; the delay only postpones placing and showing it.
        const int generation = m_FingerGeneration;
        plat::Ref<GuideInteraction> self = this;
        plat::DelayedActions::Run(config.delay, GetHandle(), [self, generation, config] {
            GuideInteraction* layer = self.Get();
            if (layer && layer->m_FingerGeneration == generation) layer->ShowFinger_Internal(config);
        });
    } else {
        ShowFinger_Internal(config);
    }
}

Finger* GuideInteraction::CreateFingerInstance() {
    if (m_FingerPrefabPath.empty()) {
        LogUtil::LogError("引导手指预制体路径未设置");
        return nullptr;
    }
    auto fingerTemplate = BuiltInTemplate(m_FingerPrefabPath);
    if (!fingerTemplate) {
        LogUtil::LogError("未找到手指预制体: " + m_FingerPrefabPath);
        return nullptr;
    }
    plat::GameObject* screen = ScreenLayer(m_Canvas.Get());
    if (!screen) return nullptr;
    plat::GameObject* instance = plat::Instantiate(*fingerTemplate, screen);
    instance->SetName("[GuideFinger]");
    Finger* finger = instance->GetComponent<Finger>();
    // A template without a Finger component still works, because one is added to the instance.
    if (!finger) finger = instance->AddComponent<Finger>();
    finger->Initialize(m_Canvas.Get(), m_UiCamera.Get(), m_WorldCamera.Get());
    m_Finger = finger;
    return finger;
}

// The target is searched for when the hand is due, not when it was requested. If it is missing,
// the hand is left as it was.
void GuideInteraction::ShowFinger_Internal(const FingerConfig& config) {
    plat::GameObject* target = plat::GameObject::Find(config.targetArea);
    if (!target) {
        LogUtil::LogError("引导手指目标UI " + config.targetArea + " 未找到");
        return;
    }
    plat::RectTransform* rect = target->rectTransform();
    if (!rect) {
        LogUtil::LogError("目标UI " + config.targetArea + " 缺少RectTransform组件");
        return;
    }
    Finger* finger = m_Finger.Get();
    if (!finger) return;
    finger->SetPositionToUI(rect, config.areaType, config.followType, config.offset);
    finger->SetRotation(config.rotation);
    finger->SetScale(config.scale);
    finger->PlayAnimation(config.animation);
    // Shown last, once position, rotation, scale and animation are set, so it does not appear with
    // the previous step's placement.
    finger->Show();
}

// Only moves an existing hand: rotation, scale, animation and visibility stay as they are, and a
// missing target is ignored without a log entry.
void GuideInteraction::UpdateFingerPosition(const FingerConfig& config) {
    Finger* finger = m_Finger.Get();
    if (!finger || config.targetArea.empty()) return;
    plat::GameObject* target = plat::GameObject::Find(config.targetArea);
    if (!target || !target->rectTransform()) return;
    finger->SetPositionToUI(target->rectTransform(), config.areaType, config.followType, config.offset);
}

void GuideInteraction::HideFinger() {
    // Advanced even when no hand exists, so that a pending ShowFinger is dropped as well.
    ++m_FingerGeneration;
    if (auto* finger = m_Finger.Get()) finger->Hide();
}

}  // namespace ore::Lintor
