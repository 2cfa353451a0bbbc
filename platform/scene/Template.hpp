#pragma once
// Template: a loaded object tree kept outside every scene, never awake, used only as the original of
// Instantiate. Built from a template document (format: DocumentLoader.hpp). Owned by whoever loaded it
// (the asset cache in the game); clones never refer back to it.
#include "platform/scene/GameObject.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace plat {

class Template {
public:
    // Throws DocumentError (naming `documentName`, the object path and the field) on a broken document.
    static std::shared_ptr<Template> FromDocument(const nlohmann::json& document, std::string documentName);
    // Fetches the document through SceneManager's document source.
    static std::shared_ptr<Template> Load(std::string_view location);
    // An empty template to build in code: add children with GameObject::Create(name, Root()) and components
    // with AddComponent; nothing below a template ever wakes.
    static std::shared_ptr<Template> Create(std::string rootName, bool rectTransform = false);
    Template(std::unique_ptr<GameObject> root, std::string documentName);
    ~Template();

    GameObject* Root() const { return root_.get(); }
    const std::string& name() const;
    const std::string& DocumentName() const { return documentName_; }

private:
    std::unique_ptr<GameObject> root_;
    std::string documentName_;
};

}  // namespace plat
