#pragma once
// The model of the run in progress. It is registered first by RuntimeApp and initialised before the other
// models. This is its minimal form: it holds nothing yet and its initialisation does nothing; the position,
// counters, grid and offers of the run are added on top of it.
#include "platform/arch/Architecture.hpp"

namespace ore {

class HomeModel final : public plat::Model {
protected:
    void OnInit() override {}
};

}  // namespace ore
