#include "framework/core/CoreComponents.hpp"

#include "framework/core/Updatable.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace ore {

void RegisterCoreComponents() { plat::ComponentRegistry::Register<Updatable>("Updatable"); }

}  // namespace ore
