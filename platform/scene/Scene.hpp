#pragma once
// Scene: a loaded scene owns its root objects (in order). Scenes are created and loaded by SceneManager; the
// objects kept across scene loads live in a scene of their own, "DontDestroyOnLoad".
#include "platform/core/Handle.hpp"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, std::string location = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The asset location it was loaded from ("" for scenes made in code).
    const std::string& path() const { return location_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const;
    // Root objects not marked destroyed, in order.
    std::vector<GameObject*> GetRootGameObjects() const;
    Handle GetHandle() const { return handle_; }

private:
    friend struct SceneAccess;
    std::string name_;
    std::string location_;
    bool loaded_ = false;
    Handle handle_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace plat
