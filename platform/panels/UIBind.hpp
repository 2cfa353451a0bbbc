#pragma once
// UIBind: the panel kit's binding marker. A field-less component placed on a template's objects to mark them
// as bound to a panel's code; tools strip the markers once a hierarchy no longer needs them. Registered for
// documents under "UIBind" by Register().
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace plat {

class UIBind final : public Component {
public:
    static const ComponentType& Register() { return ComponentRegistry::Register<UIBind>("UIBind"); }
};

}  // namespace plat
