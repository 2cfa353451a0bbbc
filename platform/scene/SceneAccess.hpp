#pragma once
// Internal to platform/scene: the scene graph's shared state and the operations that reach into objects,
// components and scenes (activation, destruction, attachment). Not for use outside this folder.
#include "platform/core/TaskCompletionSource.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneManager.hpp"

#include <memory>
#include <vector>

namespace plat {

struct World {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> kept;                 // "DontDestroyOnLoad"
    Scene* active = nullptr;
    std::vector<Component*> ticking;         // live-once components, in creation order; nullptr = removed
    std::vector<Component*> pendingTicking;  // became live since the last merge
    size_t tickingHoles = 0;
    std::vector<Handle> pendingDestroy;  // objects and components marked by Destroy
    struct PendingScene {
        std::unique_ptr<Scene> scene;
        std::vector<std::unique_ptr<GameObject>> roots;
        LoadSceneMode mode;
        std::shared_ptr<TaskCompletionSource<Scene*>> done;
    };
    std::vector<PendingScene> pendingScenes;
    std::vector<std::unique_ptr<Scene>>
        unloading;  // replaced or unloaded scenes, dropped at the end of the frame
    std::shared_ptr<IDocumentSource> source;
    int nextInstanceId = 1;
    uint64_t nextComponentSeq = 1;
    bool shuttingDown = false;
    bool engineAlive = false;
};

struct SceneAccess {
    static World& W();

    // Recomputes active-in-hierarchy below `g` (inclusive) and runs Awake/OnEnable/OnDisable as it changes.
    static void RefreshActive(GameObject& g);
    static void RefreshActiveMany(const std::vector<GameObject*>& tops);
    // Runs Awake / OnEnable / OnDisable so the component matches its object's state and its enabled flag.
    static void RefreshComponent(Component& c);

    static void MarkDestroyed(Object& o);
    static void DestroyNow(Object& o);
    static void ProcessDestroyQueue();

    // Detaches `g` from its parent or scene and returns its ownership.
    static std::unique_ptr<GameObject> Detach(GameObject& g);
    // Attaches a detached tree under `parent` (or as a root of `scene`), at `siblingIndex` (-1: last).
    static void Attach(std::unique_ptr<GameObject> g, GameObject* parent, Scene* scene,
                       int siblingIndex = -1);
    static void SetSceneRecursive(GameObject& g, Scene* scene);

    static std::unique_ptr<GameObject> NewObject(std::string name, bool rect);
    static void SetTransform(GameObject& g, std::unique_ptr<Transform> t);

    static void MergeTicking();
    static void CompactTicking();
    static void ActivatePendingScenes();
    static void DropUnloadedScenes();
    static void ActivateScene(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots);
    static void Reset();
    // A detached copy of `src` (components created and enabled flags copied; fields copied afterwards by the
    // caller through `pairs`), with every original -> clone pair recorded in `map`.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                                 std::vector<std::pair<Component*, const Component*>>& pairs);
    static void CopyPlacement(Transform& dst, const Transform& src);
    static void SetBasics(GameObject& g, std::string tag, int layer, bool active) {
        g.tag_ = std::move(tag), g.layer_ = layer, g.activeSelf_ = active;
    }
    static void SetActiveSelfSilently(GameObject& g, bool active) { g.activeSelf_ = active; }
    static void AddDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child) {
        child->parent_ = &parent;
        child->scene_ = parent.scene_;
        parent.children_.push_back(std::move(child));
    }
    static void AddDetachedComponent(GameObject& g, std::unique_ptr<Component> c) {
        c->gameObject_ = &g;
        c->SetName(g.name());
        g.components_.push_back(std::move(c));
    }

    // Frame passes.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();

    static std::vector<std::unique_ptr<GameObject>>& RootsOf(Scene& s) { return s.roots_; }
    static void SetLoaded(Scene& s, bool loaded) { s.loaded_ = loaded; }
    static void SetOwner(Component& c, GameObject& g) { c.gameObject_ = &g; }
    static void SetEnabledSilently(Component& c, bool enabled) { c.enabled_ = enabled; }
    static Component* FirstComponent(GameObject& g) { return g.components_.front().get(); }
};

}  // namespace plat
