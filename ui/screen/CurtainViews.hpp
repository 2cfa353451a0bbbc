#pragma once
// The full-screen curtains and the network wait indicator (System level, opened through PanelKitExt).
// A curtain runs its record's OnAfterEnter when shown (OnShow) and OnAfterExit when it closes (OnClose);
// empty callbacks are skipped. Reopening an open curtain keeps its first record, so OnAfterEnter of that
// record runs again. The templates carry their own art; the code reads no reference of them.
#include "ui/screen/View.hpp"

#include <functional>

namespace ore {

struct CurtainViewData : plat::PanelData {
    std::function<void()> OnAfterEnter;
    std::function<void()> OnAfterExit;
};

template <typename TData>
class CurtainView : public View<TData> {
public:
    void OnShow() override { this->Run(this->Data().OnAfterEnter); }
    void OnHide() override {}
    void OnInit(const plat::PanelDataPtr& data) override { this->TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnClose() override { this->Run(this->Data().OnAfterExit); }
};

struct BlackLoadingViewData : CurtainViewData {};
struct TransitionLoadingViewData : CurtainViewData {};
struct BackToGameViewData : CurtainViewData {};

class BlackLoadingView : public CurtainView<BlackLoadingViewData> {
public:
    static constexpr const char* Name = "BlackLoadingView";
};
class TransitionLoadingView : public CurtainView<TransitionLoadingViewData> {
public:
    static constexpr const char* Name = "TransitionLoadingView";
};
class BackToGameView : public CurtainView<BackToGameViewData> {
public:
    static constexpr const char* Name = "BackToGameView";
};

struct NetworkLoadingViewData : plat::PanelData {};

class NetworkLoadingView : public View<NetworkLoadingViewData> {
public:
    static constexpr const char* Name = "NetworkLoadingView";
    void OnShow() override {}
    void OnHide() override {}
    void OnInit(const plat::PanelDataPtr& data) override { TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnClose() override {}
};

}  // namespace ore
