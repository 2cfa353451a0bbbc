#pragma once
// PanelKit: opens, closes and finds panels (UIPanel) under the panel root (PanelRoot) of the loaded scenes.
//
// Panel types are registered under a name (RegisterPanelType), which is also the name their templates use for
// the component and the location of their template. A type with a static `Name` registers itself on its first
// open by type. Opening by a name no type is registered under still works: the template is used as it is and,
// when it carries no panel component, gets a PlaceholderPanel.
//
// Open (Single mode: one instance per panel name):
//   1. a panel of that name is open: it is reused, moved to the requested level when it is on another, and
//      OnOpen then activation and OnShow run again (OnInit does not; the stored record stays the first one);
//   2. else the loader pool fetches the template (PanelLoader.hpp; the loader may change the level) and it is
//      cloned onto the level's parent; the clone keeps the template's active flag, so the creation hooks
//      (Awake) of an active template run here, before OnInit; the panel component is found (or added);
//   3. OnInit(record), once per instance;
//   4. OnOpen(record);
//   5. the object is activated and OnShow runs.
//   Returns the panel, or nullptr (logged) when there is no panel root or no template.
// Close: OnHide, deactivation, OnClose, then Destroy (end of frame), which runs ClearUIComponents. Closing a
// panel that is not open does nothing. Hooks may open and close panels, their own included; a panel closed
// (or reopened) inside one of its open hooks skips the rest of that open. Main thread only.
#include "platform/panels/PanelLoader.hpp"
#include "platform/panels/PanelRoot.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace plat {

class PanelKit {
public:
    // Registers T under `name` for the panel kit and for documents (ComponentRegistry). Registering the same
    // name again with the same type is harmless; another type under a taken name is a logic_error.
    template <typename T>
    static void RegisterPanelType(std::string name) {
        static_assert(std::is_base_of_v<UIPanel, T>, "a panel type derives from UIPanel");
        ComponentRegistry::Register<T>(name);
        AddType(std::move(name), typeid(T), [](GameObject& g) -> UIPanel* { return g.AddComponent<T>(); });
    }
    static bool IsRegistered(std::string_view name);
    // The name T is registered under ("" when it is not).
    static std::string NameOf(std::type_index type);

    template <typename T>
    static T* OpenPanel(PanelLevel level, PanelDataPtr data = nullptr,
                        PanelOpenMode mode = PanelOpenMode::Single) {
        return dynamic_cast<T*>(Open(NameFor<T>(), typeid(T), std::nullopt, level, std::move(data), mode));
    }
    // Single mode at level View.
    template <typename T>
    static T* OpenPanelSingle(PanelDataPtr data = nullptr) {
        return OpenPanel<T>(PanelLevel::View, std::move(data));
    }
    // The template location is `name`.
    static UIPanel* OpenPanel(std::string_view name, PanelLevel level, PanelDataPtr data = nullptr,
                              PanelOpenMode mode = PanelOpenMode::Single);

    template <typename T>
    static bool ClosePanel() {
        if (T* p = FindPanel<T>()) {
            ClosePanel(static_cast<UIPanel*>(p));
            return true;
        }
        return false;
    }
    // False when no panel of that name is open.
    static bool ClosePanel(std::string_view name);
    static void ClosePanel(UIPanel* panel);

    template <typename T>
    static T* FindPanel() {
        for (UIPanel* p : OpenPanels()) {
            if (auto* t = dynamic_cast<T*>(p)) return t;
        }
        return nullptr;
    }
    static UIPanel* FindPanel(std::string_view name);
    // Open panels (not closing), in the order they were first opened.
    static std::vector<UIPanel*> OpenPanels();

    // Replaces the loader pool (nullptr: back to the default DocumentPanelLoaderPool).
    static void SetLoaderPool(std::unique_ptr<PanelLoaderPool> pool);
    static PanelLoaderPool& LoaderPool();

    // Forgets open panels, registered types and the pool (tests).
    static void ResetForTests();

private:
    using Adder = std::function<UIPanel*(GameObject&)>;
    static void AddType(std::string name, std::type_index type, Adder adder);

    template <typename T>
    static std::string NameFor() {
        std::string name = NameOf(typeid(T));
        if (!name.empty()) return name;
        if constexpr (requires { std::string(T::Name); }) {
            RegisterPanelType<T>(std::string(T::Name));
            return std::string(T::Name);
        } else {
            throw std::logic_error(std::string("panel type not registered: ") + typeid(T).name());
        }
    }

    static UIPanel* Open(const std::string& name, std::optional<std::type_index> type,
                         std::optional<std::string> objectName, PanelLevel level, PanelDataPtr data,
                         PanelOpenMode mode);
};

}  // namespace plat
