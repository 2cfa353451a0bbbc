#pragma once
// TemplateOnlyView<TData>: a screen that exists as a template only. It keeps the record it is opened with (or
// an empty one of its own type), as every screen does, and has no other behaviour; ClearUIComponents drops
// the record. Nothing in the game opens such screens; they open by name for whoever lays one out.
#include "ui/screen/View.hpp"

namespace ore {

template <typename TData>
class TemplateOnlyView : public View<TData> {
public:
    void OnInit(const plat::PanelDataPtr& data) override { this->TakeRecord(data); }
    void OnOpen(const plat::PanelDataPtr&) override {}
    void OnShow() override {}
    void OnHide() override {}
    void OnClose() override {}
};

}  // namespace ore
