#pragma once
// Panel loaders: how the kit fetches the template of a panel it opens.
//
// The kit asks its loader pool for a loader, hands it a PanelSearch, instantiates what the loader returns and
// gives the loader back (Recycle), which unloads it. The pool keeps a stack of idle loaders: the top one is
// handed out, a new one is made with CreatePanelLoader when the stack is empty. The start-up replaces the
// default pool (PanelKit::SetLoaderPool) by one over the asset packages.
#include "platform/panels/PanelLevel.hpp"
#include "platform/scene/Template.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace plat {

// What the kit knows about the panel it wants. A loader reads the type, the package and the object name and
// may overwrite the level.
struct PanelSearch {
    std::optional<std::type_index> type;  // the panel type, when opened by type or registered under the name
    std::string typeName;                 // the simple name of the panel type ("" when not known)
    std::optional<std::string> packageName;
    // The name given to an open by name; nullopt (not merely empty) when opened by type.
    std::optional<std::string> objectName;
    PanelLevel level = PanelLevel::View;
};

using TemplatePtr = std::shared_ptr<Template>;

class IPanelLoader {
public:
    virtual ~IPanelLoader() = default;
    // The template, or nullptr when there is none.
    virtual TemplatePtr LoadPanel(PanelSearch& search) = 0;
    // The template (or nullptr) through `done`, on the main thread, now or on a later frame.
    virtual void LoadPanelAsync(PanelSearch& search, std::function<void(TemplatePtr)> done) = 0;
    // Forgets what the last load gave.
    virtual void Unload() = 0;
};

class PanelLoaderPool {
public:
    virtual ~PanelLoaderPool() = default;
    // The top idle loader, or a new one.
    std::unique_ptr<IPanelLoader> GetLoader();
    // Unloads the loader and keeps it for the next request.
    void Recycle(std::unique_ptr<IPanelLoader> loader);
    size_t IdleCount() const { return idle_.size(); }

protected:
    virtual std::unique_ptr<IPanelLoader> CreatePanelLoader() = 0;

private:
    std::vector<std::unique_ptr<IPanelLoader>> idle_;
};

// The location a loader looks up: the object name when there is one (even empty), else the type's simple
// name.
std::string PanelLocation(const PanelSearch& search);

// The kit's pool until the start-up installs another: templates through the scene module's document source
// (Template::Load) at PanelLocation; a missing document gives nullptr (logged by the kit).
class DocumentPanelLoaderPool : public PanelLoaderPool {
protected:
    std::unique_ptr<IPanelLoader> CreatePanelLoader() override;
};

}  // namespace plat
