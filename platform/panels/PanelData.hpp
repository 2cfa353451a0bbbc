#pragma once
// PanelData: the base of every record handed to a panel when it is opened. Records are shared (the opener may
// keep its copy); a panel keeps the record of its first open for its whole life.
#include <memory>

namespace plat {

class PanelData {
public:
    virtual ~PanelData() = default;
};

using PanelDataPtr = std::shared_ptr<PanelData>;

}  // namespace plat
