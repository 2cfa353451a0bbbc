/*
 * Builds the game's four models and passes each to the architecture as a unique_ptr, so this class
 * keeps no pointer of its own.
 */
#include "state/RuntimeApp.hpp"

#include <memory>

#include "state/CurrencyModel.hpp"
#include "state/HomeModel.hpp"
#include "state/PropModel.hpp"
#include "state/StoreModel.hpp"

namespace ore {

void RuntimeApp::Init() {
    RegisterModel(std::make_unique<HomeModel>());
    RegisterModel(std::make_unique<CurrencyModel>());
    RegisterModel(std::make_unique<PropModel>());
    RegisterModel(std::make_unique<StoreModel>());
}

}  // namespace ore
