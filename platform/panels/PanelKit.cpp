/*
 * Runs panels through their life on one shared state: the registered types, the list of open
 * panels and the loader pool. An open either reuses the live entry of its name or borrows a
 * loader, clones the template and appends an entry; both paths then join in the same hook
 * sequence. A close takes the entry out before OnHide runs, so the hooks no longer find the panel
 * by name. Hooks can re-enter the kit, so panels are held through Ref and looked at again after
 * each hook.
 */
#include "platform/panels/PanelKit.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/Instantiate.hpp"

#include <algorithm>
#include <map>
#include "platform/core/TestResets.hpp"

namespace plat {

namespace {

// `type` serves the reverse lookup in NameOf; `adder` runs only when a clone carries no panel
// component of its own.
struct TypeEntry {
    std::type_index type;
    std::function<UIPanel*(GameObject&)> adder;
};

struct OpenEntry {
    std::string name;
    Ref<UIPanel> panel;
};

struct KitState {
    // std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, TypeEntry, std::less<>> types;
    std::vector<OpenEntry> open;  // in order of first open
    std::unique_ptr<PanelLoaderPool> pool;
};

KitState& State() {
    static KitState* state = new KitState();  // outlives static teardown of scene objects
    return *state;
}

// May return an entry whose panel is already dying, so callers test it with Live before using it.
std::vector<OpenEntry>::iterator FindOpen(std::string_view name) {
    auto& open = State().open;
    return std::find_if(open.begin(), open.end(), [&](const OpenEntry& e) { return e.name == name; });
}

// Open and not closing, nor marked for destruction with its object (a scene change, a Destroy by hand).
bool Live(const UIPanel* p) {
    return p && !p->isClosing() && !p->IsDestroyed() && !p->gameObject()->IsDestroyed();
}

// Also sweeps out entries whose panel no longer exists, whichever panel was asked for.
void ForgetOpen(const UIPanel* panel) {
    auto& open = State().open;
    std::erase_if(open, [&](const OpenEntry& e) { return !e.panel || e.panel.Get() == panel; });
}

}  // namespace

void PanelKit::AddType(std::string name, std::type_index type, Adder adder) {
    State().types.insert_or_assign(std::move(name), TypeEntry{type, std::move(adder)});
}

bool PanelKit::IsRegistered(std::string_view name) {
    return State().types.find(name) != State().types.end();
}

// Walks the map in name order: a type held under both "Bag" and "Shop" would give "Bag".
std::string PanelKit::NameOf(std::type_index type) {
    for (auto& [name, entry] : State().types) {
        if (entry.type == type) return name;
    }
    return {};
}

// The name is passed as the object name too, so it decides the template location even when a type
// is registered under it.
UIPanel* PanelKit::OpenPanel(std::string_view name, PanelLevel level, PanelDataPtr data, PanelOpenMode mode) {
    std::optional<std::type_index> type;
    auto it = State().types.find(name);
    if (it != State().types.end()) type = it->second.type;
    return Open(std::string(name), type, std::string(name), level, std::move(data), mode);
}

UIPanel* PanelKit::Open(const std::string& name, std::optional<std::type_index> type,
                        std::optional<std::string> objectName, PanelLevel level, PanelDataPtr data,
                        PanelOpenMode mode) {
    (void)mode;  // Single is the only mode
    UIPanel* panel = nullptr;
    auto existing = FindOpen(name);
    if (existing != State().open.end() && Live(existing->panel.Get())) {
        panel = existing->panel.Get();
        if (panel->level_ != level) {
            if (PanelRoot* root = PanelRoot::Instance()) {
                panel->transform()->SetParent(root->ParentFor(level), false);
            }
            panel->level_ = level;
        }
    } else {
        PanelRoot* root = PanelRoot::Instance();
        if (!root) {
            Log::Error("[PanelKit] cannot open {}: there is no panel root", name);
            return nullptr;
        }
        PanelSearch search;
        search.type = type;
        search.typeName = type ? NameOf(*type) : std::string();
        // Only an open by type falls back to `name`. Opening an unregistered "Shop" by name leaves
        // typeName empty, and PanelLocation takes "Shop" from objectName.
        if (search.typeName.empty() && !objectName) search.typeName = name;
        search.objectName = std::move(objectName);
        search.level = level;

        PanelLoaderPool& pool = LoaderPool();
        std::unique_ptr<IPanelLoader> loader = pool.GetLoader();
        TemplatePtr tpl;
        try {
            tpl = loader->LoadPanel(search);
        } catch (...) {
            // The loader goes back to the pool before the exception travels on; no entry has been
            // recorded yet.
            pool.Recycle(std::move(loader));
            throw;
        }
        if (!tpl) {
            pool.Recycle(std::move(loader));
            Log::Error("[PanelKit] cannot open {}: no template at \"{}\"", name, PanelLocation(search));
            return nullptr;
        }
        // The loader may have changed the level, so it is read back before the parent is chosen.
        level = search.level;
        // Cloned straight onto the layer: the components' creation hooks (Awake) run now, before OnInit, as
        // the template's own active flag allows.
        GameObject* clone = Instantiate(*tpl, root->ParentFor(level)->gameObject());
        pool.Recycle(std::move(loader));

        panel = clone->GetComponent<UIPanel>();
        if (!panel) {
            // A panel component on the template wins; the adder registered under the opened name
            // comes next, the placeholder last.
            auto t = State().types.find(name);
            if (t != State().types.end()) {
                panel = t->second.adder(*clone);
            } else {
                Log::Warning("[PanelKit] no panel type is registered as {}; it opens as a placeholder", name);
                panel = clone->AddComponent<PlaceholderPanel>();
            }
        }
        panel->panelName_ = name;
        panel->level_ = level;
        panel->data_ = std::move(data);
        panel->state_ = UIPanel::State::Opening;
        // Listed before OnInit, so the hooks can find their own panel; an Awake run by the cloning
        // above cannot yet.
        State().open.push_back(OpenEntry{name, panel});
        Ref<UIPanel> self(panel);
        // Covers panels destroyed without ClosePanel, such as by a scene change. After a normal
        // close the entry is already gone and ForgetOpen finds nothing to remove for it.
        panel->AddDestroyListener([self] {
            if (UIPanel* p = self.Get()) {
                p->ClearUIComponents();
                ForgetOpen(p);
            }
        });
    }

    Ref<UIPanel> ref(panel);
    // Each open takes its own number. If OnOpen of open 1 opens the panel again, the counter
    // becomes 2 and the inner open runs its hooks; back outside, 2 differs from 1 and the outer
    // open stops.
    const int serial = ++panel->openSerial_;
    auto interrupted = [&] {
        UIPanel* p = ref.Get();
        return !p || p->isClosing() || p->openSerial_ != serial;
    };
    if (panel->state_ == UIPanel::State::Open) panel->state_ = UIPanel::State::Opening;
    if (!panel->initialised_) {
        // Set before the call, so a reopen from inside OnInit goes on to OnOpen instead of running
        // OnInit twice.
        panel->initialised_ = true;
        panel->OnInit(panel->data_);
        if (interrupted()) return ref.Get();
    }
    panel->OnOpen(panel->data_);
    if (interrupted()) return ref.Get();
    panel->gameObject()->SetActive(true);
    if (interrupted()) return ref.Get();
    panel->OnShow();
    if (interrupted()) return ref.Get();
    panel->state_ = UIPanel::State::Open;
    return panel;
}

bool PanelKit::ClosePanel(std::string_view name) {
    UIPanel* p = FindPanel(name);
    if (!p) return false;
    ClosePanel(p);
    return true;
}

void PanelKit::ClosePanel(UIPanel* panel) {
    // Created means Open has not taken the panel over yet, so a CloseSelf from Awake does nothing.
    if (!panel || panel->isClosing() || panel->state_ == UIPanel::State::Created) return;
    // Set ahead of the hooks, so a CloseSelf inside OnHide or OnClose returns at the check above.
    panel->state_ = UIPanel::State::Closing;
    ForgetOpen(panel);
    Ref<UIPanel> ref(panel);
    // As a destructor this runs after OnHide and OnClose on every way out, an exception from a
    // hook included.
    struct DestroyAtEnd {
        Ref<UIPanel>& ref;
        ~DestroyAtEnd() {
            if (UIPanel* p = ref.Get()) {
                p->state_ = UIPanel::State::Closed;
                Object::Destroy(p->gameObject());
            }
        }
    } destroyAtEnd{ref};
    panel->OnHide();
    if (UIPanel* p = ref.Get()) p->gameObject()->SetActive(false);
    if (UIPanel* p = ref.Get()) p->OnClose();
}

UIPanel* PanelKit::FindPanel(std::string_view name) {
    auto it = FindOpen(name);
    if (it == State().open.end()) return nullptr;
    UIPanel* p = it->panel.Get();
    return Live(p) ? p : nullptr;
}

// Returns a copy of the list, so a caller can close panels while walking it.
std::vector<UIPanel*> PanelKit::OpenPanels() {
    std::vector<UIPanel*> out;
    for (auto& e : State().open) {
        UIPanel* p = e.panel.Get();
        if (Live(p)) out.push_back(p);
    }
    return out;
}

void PanelKit::SetLoaderPool(std::unique_ptr<PanelLoaderPool> pool) {
    State().pool = std::move(pool);
}

// The default pool is made on first use; the reference holds until SetLoaderPool or ResetForTests
// drops the pool.
PanelLoaderPool& PanelKit::LoaderPool() {
    if (!State().pool) State().pool = std::make_unique<DocumentPanelLoaderPool>();
    return *State().pool;
}

// Panel objects are not destroyed here; only the kit's records of them go.
void PanelKit::ResetForTests() {
    KitState& s = State();
    s.types.clear();
    s.open.clear();
    s.pool.reset();
}

}  // namespace plat

namespace {
// Static initialisation hands the reset to TestResets; the value itself is never read.
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&plat::PanelKit::ResetForTests);
}  // namespace
