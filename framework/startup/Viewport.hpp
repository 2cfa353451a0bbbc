#pragma once
// Static holders with one settable property per window layer: Viewport holds the layer's rectangle transform,
// ViewportContainer its window container. The start-up fills them by layer name; empty until then.
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/windows/GlobalWindowManager.hpp"

#include <string_view>

namespace ore {

template <typename T>
struct LayerHolder {
    static inline plat::Ref<T> Scene, Background, Window, View, Dialog, Screen, System, Notification, Main;

    // The property named after the layer, or nullptr when there is none of that name.
    static plat::Ref<T>* Property(std::string_view layerName) {
        if (layerName == "Scene") return &Scene;
        if (layerName == "Background") return &Background;
        if (layerName == "Window") return &Window;
        if (layerName == "View") return &View;
        if (layerName == "Dialog") return &Dialog;
        if (layerName == "Screen") return &Screen;
        if (layerName == "System") return &System;
        if (layerName == "Notification") return &Notification;
        if (layerName == "Main") return &Main;
        return nullptr;
    }
    // Sets the property named after the layer; false (and nothing set) when there is none.
    static bool Set(std::string_view layerName, T* value) {
        if (auto* p = Property(layerName)) {
            *p = value;
            return true;
        }
        return false;
    }
    static T* Get(std::string_view layerName) {
        auto* p = Property(layerName);
        return p ? p->Get() : nullptr;
    }
    static void ResetForTests() {
        Scene = Background = Window = View = Dialog = Screen = System = Notification = Main = nullptr;
    }
};

using Viewport = LayerHolder<plat::RectTransform>;
using ViewportContainer = LayerHolder<plat::WindowContainer>;

}  // namespace ore
