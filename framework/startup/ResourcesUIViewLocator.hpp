#pragma once
// The view locator over the built-in resources, registered by the launcher under its own class.
#include "platform/windows/UIViewLocator.hpp"

namespace ore {

class ResourcesUIViewLocator final : public plat::DefaultUIViewLocator {};

}  // namespace ore
