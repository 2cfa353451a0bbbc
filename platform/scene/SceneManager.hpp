#pragma once
// Scene loading. A scene is a JSON document (format: DocumentLoader.hpp) fetched by location through the
// installed IDocumentSource (the asset-package manager in the game; an in-memory source in tests).
//
// Single mode: every object not kept across loads (Object::DontDestroyOnLoad) is destroyed and their scenes
// unloaded; additive mode keeps what is there. The loaded scene becomes the active scene in single mode (new
// objects made with GameObject::Create go to the active scene).
// - LoadScene builds and activates the scene at once (Awake/OnEnable of its objects run inside the call); the
//   objects of the scenes it replaces are marked destroyed at once and removed at the end of the frame.
// - LoadSceneAsync builds the scene now and activates it at the end of the frame, after that frame's
//   destruction (in single mode the replaced objects are removed right before); the task then completes with
//   the scene. A document that cannot be fetched or built throws DocumentError (LoadScene) or faults the
//   task.
#include "platform/core/Task.hpp"
#include "platform/scene/IDocumentSource.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static void SetDocumentSource(std::shared_ptr<IDocumentSource> source);
    static IDocumentSource* DocumentSource();

    static Scene* LoadScene(std::string_view location, LoadSceneMode mode = LoadSceneMode::Single);
    static Task<Scene*> LoadSceneAsync(std::string_view location, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects (end of frame) and drops the scene then.
    static void UnloadScene(Scene* scene);

    // An empty scene made in code; it becomes active when there is no active scene.
    static Scene* CreateScene(std::string name);
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    // Loaded scenes in load order (without the kept-objects scene).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* KeptScene();
};

}  // namespace plat
