#pragma once
// ViewModels::ProgressBar: the small view model of a progress bar that windows bind to: Enable (false),
// Progress (0) and Tip (empty); each setter notifies its property name ("Enable", "Progress", "Tip") only
// when the value changes. Main thread only.
#include "framework/utils/ObservableObject.hpp"

#include <string>

namespace ore {

namespace ViewModels {

class ProgressBar : public ObservableObject {
public:
    bool Enable() const { return enable_; }
    float Progress() const { return progress_; }
    const std::string& Tip() const { return tip_; }
    void SetEnable(bool v) { Set(enable_, v, "Enable"); }
    void SetProgress(float v) { Set(progress_, v, "Progress"); }
    void SetTip(std::string v) { Set(tip_, std::move(v), "Tip"); }

private:
    bool enable_ = false;
    float progress_ = 0;
    std::string tip_;
};

}  // namespace ViewModels

}  // namespace ore
