#pragma once
// UIElement: the base of reusable cells inside panels (rows, cards). ComponentName() is the cell's class
// name; OnBeforeDestroy runs when the cell's object is destroyed (only for a cell that woke).
#include "platform/scene/Component.hpp"

#include <string>

namespace plat {

class UIElement : public Component {
public:
    virtual std::string ComponentName() const = 0;
    virtual void OnBeforeDestroy() {}

protected:
    void OnDestroy() override { OnBeforeDestroy(); }
};

}  // namespace plat
