#pragma once
// A collectable item lying on a cell (coin, gem, elixir, item chest, barrel). Touch picks it on a tap, on a
// swipe over it and when a unit lands within 0.5 of it; the grid and the summoner initialise it.
#include <memory>

#include "state/SavedRecords.hpp"

namespace ore {

class IPickUpUnit {
public:
    virtual ~IPickUpUnit() = default;
    // Collect the item now.
    virtual void Pick() = 0;
    // Take the item's content from the saved record, or from the fields set on the object when `sInfo` is
    // null (the summoner sets them first).
    virtual void Initialize(std::shared_ptr<SceneGridInfo> sInfo) = 0;
};

}  // namespace ore
