/*
 * Lends out loaders from a stack and supplies the default kind, which turns a document into a
 * template. A loader keeps its last synchronous result until Recycle unloads it, so idle loaders
 * hold no template.
 */
#include "platform/panels/PanelLoader.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneManager.hpp"

namespace plat {

std::unique_ptr<IPanelLoader> PanelLoaderPool::GetLoader() {
    if (idle_.empty()) return CreatePanelLoader();
    std::unique_ptr<IPanelLoader> loader = std::move(idle_.back());
    idle_.pop_back();
    return loader;
}

void PanelLoaderPool::Recycle(std::unique_ptr<IPanelLoader> loader) {
    if (!loader) return;
    loader->Unload();
    idle_.push_back(std::move(loader));
}

// An empty object name still wins over the type name; the default loader then finds nothing.
std::string PanelLocation(const PanelSearch& search) {
    return search.objectName ? *search.objectName : search.typeName;
}

namespace {

class DocumentPanelLoader final : public IPanelLoader {
public:
    TemplatePtr LoadPanel(PanelSearch& search) override {
        last_ = Load(PanelLocation(search));
        return last_;
    }
    // Calls `done` before returning and leaves last_ untouched, so Unload has nothing to drop for
    // it.
    void LoadPanelAsync(PanelSearch& search, std::function<void(TemplatePtr)> done) override {
        done(Load(PanelLocation(search)));
    }
    void Unload() override { last_.reset(); }

private:
    static TemplatePtr Load(const std::string& location) {
        if (location.empty() || !SceneManager::DocumentSource()) return nullptr;
        std::string error;
        std::optional<nlohmann::json> doc = SceneManager::DocumentSource()->LoadDocument(location, error);
        // The error text is dropped here; the caller sees only nullptr.
        if (!doc) return nullptr;
        return Template::FromDocument(*doc, location);
    }
    TemplatePtr last_;
};

}  // namespace

std::unique_ptr<IPanelLoader> DocumentPanelLoaderPool::CreatePanelLoader() {
    return std::make_unique<DocumentPanelLoader>();
}

}  // namespace plat
