/*
 * Loads, activates and unloads scenes, with the World from SceneAccess::W() as the shared state. A
 * document is fetched and built into detached roots, its scene joins the loaded list, and
 * activation then attaches the roots and wakes them. LoadScene does this inside the call, while
 * LoadSceneAsync queues the built roots for ActivatePendingScenes. Scenes that are replaced or
 * unloaded wait in the unloading list, so their marked objects keep an owner until the destroy
 * queue has run.
 */
#include "platform/scene/Scene.hpp"

#include "platform/scene/DocumentLoader.hpp"
#include "platform/scene/SceneAccess.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace plat {

Scene::Scene(std::string name, std::string location)
    : name_(std::move(name)), location_(std::move(location)), handle_(Handle::Acquire(this)) {}

Scene::~Scene() {
    // Cleared by hand so that the root objects are destroyed before the handle is released; member
    // destruction would come after it.
    roots_.clear();
    handle_.Release();
}

int Scene::rootCount() const {
    return int(GetRootGameObjects().size());
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) {
        if (!r->IsDestroyed()) out.push_back(r.get());
    }
    return out;
}

// ---------------------------------------------------------------- SceneManager

namespace {

DocumentLoader::SceneDocument Fetch(std::string_view location) {
    auto& w = SceneAccess::W();
    if (!w.source) throw DocumentError(fmt::format("{}: no document source is installed", location));
    std::string error;
    auto doc = w.source->LoadDocument(location, error);
    // The source's own error text wins; the generic message covers a source that fails without
    // giving one.
    if (!doc) throw DocumentError(error.empty() ? fmt::format("{}: document not found", location) : error);
    return DocumentLoader::BuildScene(*doc, std::string(location));
}

// Moves every loaded scene to the unloading list and marks its objects destroyed.
void ReplaceLoadedScenes() {
    auto& w = SceneAccess::W();
    for (auto& s : w.scenes) {
        // The roots are marked, not freed, so ownership has to move along with the scene. The kept
        // scene is not in this list and is left alone.
        for (auto& r : SceneAccess::RootsOf(*s)) Object::Destroy(r.get());
        w.unloading.push_back(std::move(s));
    }
    w.scenes.clear();
    w.active = nullptr;
}

}  // namespace

void SceneAccess::ActivateScene(Scene& scene, std::vector<std::unique_ptr<GameObject>> roots) {
    // Attach everything first, so that Awake of one root can find the others.
    SetLoaded(scene, false);
    for (auto& r : roots) Attach(std::move(r), nullptr, &scene);
    SetLoaded(scene, true);
    // Works on a copy of the pointers because Awake can add, move or reorder roots while the
    // refresh is running.
    std::vector<GameObject*> tops;
    for (auto& r : scene.roots_) tops.push_back(r.get());
    RefreshActiveMany(tops);
}

void SceneAccess::ActivatePendingScenes() {
    auto& w = W();
    // The entry is moved out and erased before activation, as an Awake may queue another load and
    // reallocate the vector. Such a load is picked up by this same loop.
    while (!w.pendingScenes.empty()) {
        auto pending = std::move(w.pendingScenes.front());
        w.pendingScenes.erase(w.pendingScenes.begin());
        if (pending.mode == LoadSceneMode::Single) {
            // The order matters: mark the old objects, run their destruction while their scenes
            // still exist, then free the scenes. The new scene's Awake calls therefore start after
            // the old objects are gone.
            ReplaceLoadedScenes();
            ProcessDestroyQueue();
            DropUnloadedScenes();
        }
        Scene* s = pending.scene.get();
        w.scenes.push_back(std::move(pending.scene));
        // Set before activation, so that objects created from Awake go into the new scene.
        if (pending.mode == LoadSceneMode::Single || !w.active) w.active = s;
        ActivateScene(*s, std::move(pending.roots));
        pending.done->TrySetResult(s);
    }
}

void SceneAccess::DropUnloadedScenes() {
    W().unloading.clear();
}

void SceneManager::SetDocumentSource(std::shared_ptr<IDocumentSource> source) {
    SceneAccess::W().source = std::move(source);
}
IDocumentSource* SceneManager::DocumentSource() {
    return SceneAccess::W().source.get();
}

Scene* SceneManager::LoadScene(std::string_view location, LoadSceneMode mode) {
    // Fetched before anything is replaced: if this throws, the current scenes stay as they were.
    auto built = Fetch(location);
    auto& w = SceneAccess::W();
    auto scene = std::make_unique<Scene>(built.name.empty() ? std::string(location) : built.name,
                                         std::string(location));
    Scene* s = scene.get();
    if (mode == LoadSceneMode::Single) ReplaceLoadedScenes();
    w.scenes.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !w.active) w.active = s;
    SceneAccess::ActivateScene(*s, std::move(built.roots));
    return s;
}

Task<Scene*> SceneManager::LoadSceneAsync(std::string_view location, LoadSceneMode mode) {
    DocumentLoader::SceneDocument built;
    try {
        built = Fetch(location);
    } catch (...) {
        // Fetch runs synchronously, but its failure is reported through the task, so callers
        // handle errors in one place.
        return Task<Scene*>::FromException(std::current_exception());
    }
    auto done = std::make_shared<TaskCompletionSource<Scene*>>();
    World::PendingScene p{std::make_unique<Scene>(built.name.empty() ? std::string(location) : built.name,
                                                  std::string(location)),
                          std::move(built.roots), mode, done};
    SceneAccess::W().pendingScenes.push_back(std::move(p));
    return done->Task();
}

void SceneManager::UnloadScene(Scene* scene) {
    auto& w = SceneAccess::W();
    auto it = std::find_if(w.scenes.begin(), w.scenes.end(), [&](auto& p) { return p.get() == scene; });
    // Null, the kept scene and a scene already unloading are not in the loaded list and are
    // ignored.
    if (it == w.scenes.end()) return;
    for (auto& r : SceneAccess::RootsOf(*scene)) Object::Destroy(r.get());
    w.unloading.push_back(std::move(*it));
    w.scenes.erase(it);
    // Falls back to the last scene in load order: with A, B and C loaded, unloading an active B
    // makes C active.
    if (w.active == scene) w.active = w.scenes.empty() ? nullptr : w.scenes.back().get();
}

Scene* SceneManager::CreateScene(std::string name) {
    auto& w = SceneAccess::W();
    auto scene = std::make_unique<Scene>(std::move(name));
    // There are no document roots to attach, so the scene counts as loaded from the start.
    SceneAccess::SetLoaded(*scene, true);
    Scene* s = scene.get();
    w.scenes.push_back(std::move(scene));
    if (!w.active) w.active = s;
    return s;
}

Scene* SceneManager::GetActiveScene() {
    return SceneAccess::W().active;
}

void SceneManager::SetActiveScene(Scene* scene) {
    auto& w = SceneAccess::W();
    for (auto& s : w.scenes) {
        // A scene outside the loaded list, null included, leaves the active scene unchanged.
        if (s.get() == scene) w.active = scene;
    }
}

int SceneManager::sceneCount() {
    return int(SceneAccess::W().scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) {
    auto& w = SceneAccess::W();
    return index >= 0 && index < int(w.scenes.size()) ? w.scenes[size_t(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : SceneAccess::W().scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::KeptScene() {
    return SceneAccess::W().kept.get();
}

}  // namespace plat
