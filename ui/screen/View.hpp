#pragma once
// View<TData>: the base of every screen of the game. A screen is a panel of the panel kit (UIPanel) with a
// record of type TData (its "ViewData"), and a controller of the game's architecture (GetArchitecture gives
// RuntimeApp).
//
// The kit runs the hooks (see UIPanel.hpp for the order). What every screen does in them:
// - OnInit(record): TakeRecord(record) keeps the record when it is a TData, else a fresh TData with its
//   defaults; then the screen fetches its models, adds its button listeners (OnClick), binds its values
//   (Bind) and follows its events (Follow). Listeners and followed events end with the screen: they are
//   silent from the moment the screen starts closing and are removed when its object goes.
// - OnOpen fills the view from the tables and mData(); OnShow refreshes what must be current; OnHide and
//   OnClose hold the effects of leaving; ClearUIComponents drops the references and the record.
// A closing button first runs its record callback (when set), then closes the screen (CloseSelf).
// mData() creates and stores an empty record on first read when none is set. Main thread only.
#include "platform/arch/EventBus.hpp"
#include "platform/panels/PanelKit.hpp"
#include "platform/panels/UIPanel.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "state/RuntimeApp.hpp"

#include <functional>
#include <memory>
#include <utility>

namespace ore {

template <typename TData>
class View : public plat::UIPanel, public RuntimeAppAccess {
public:
    using Data_t = TData;

    // The record; an empty one (with the record's defaults) is made and kept on first read when none is set.
    const std::shared_ptr<TData>& mData() {
        if (!mPrivateData) SetmData(std::make_shared<TData>());
        return mPrivateData;
    }
    // Sets both the kit's data slot and the screen's own record.
    void SetmData(std::shared_ptr<TData> data) {
        mPrivateData = std::move(data);
        SetData(mPrivateData);
    }
    TData& Data() { return *mData(); }

    void ClearUIComponents() override { mPrivateData.reset(); }

protected:
    // The first duty of OnInit: the given record when it is a TData, else a new one with its defaults.
    void TakeRecord(const plat::PanelDataPtr& data) {
        auto typed = std::dynamic_pointer_cast<TData>(data);
        SetmData(typed ? std::move(typed) : std::make_shared<TData>());
    }

    // Wraps `f` so that it does nothing once this screen is closing or gone.
    template <typename F>
    auto Guarded(F f) {
        plat::Ref<plat::UIPanel> self(this);
        return [self, f = std::move(f)](auto&&... args) {
            plat::UIPanel* p = self.Get();
            if (p && !p->isClosing()) f(std::forward<decltype(args)>(args)...);
        };
    }
    // A click listener on `button` for the life of the screen.
    void OnClick(const plat::Ref<plat::Button>& button, std::function<void()> f) {
        if (plat::Button* b = button.Get())
            b->onClick.AddListener(Guarded(std::move(f))).UnregisterWhenDestroyed(*gameObject());
    }
    // A handler of the global event bus for the life of the screen.
    template <typename E>
    void Follow(std::function<void(const E&)> f) {
        plat::EventBus::Register<E>(Guarded(std::move(f))).UnregisterWhenDestroyed(*gameObject());
    }
    // A listener of a bindable value (or dictionary) for the life of the screen.
    template <typename B, typename F>
    void Bind(B& bindable, F f) {
        bindable.Register(Guarded(std::move(f))).UnregisterWhenDestroyed(*gameObject());
    }
    // Runs a record callback when it is set.
    static void Run(const std::function<void()>& callback) {
        if (callback) callback();
    }

private:
    std::shared_ptr<TData> mPrivateData;
};

}  // namespace ore
