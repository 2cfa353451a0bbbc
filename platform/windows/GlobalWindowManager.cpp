/*
 * Finds the global manager in the scene and builds the full-size containers that hold each layer's
 * windows.
 */
#include "platform/windows/GlobalWindowManager.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace plat {

GlobalWindowManager* GlobalWindowManager::Root() {
    return GameObject::FindObjectOfType<GlobalWindowManager>();
}

WindowContainer* WindowContainer::Create(const std::string& name, GlobalWindowManager* manager) {
    GameObject* go = GameObject::CreateUI(name, manager ? manager->gameObject() : nullptr);
    RectTransform* rt = go->rectTransform();
    // Anchors at opposite corners with zero offsets make the container fill its parent and follow
    // its size.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    // Deactivated before the components are added, so they join an object that is already
    // inactive.
    go->SetActive(false);
    go->AddComponent<CanvasGroup>();
    auto* container = go->AddComponent<WindowContainer>();
    container->SetWindowManager(manager);
    return container;
}

}  // namespace plat
