#pragma once
// The tutorial's binding to the game's interface: the UI canvas and the two cameras the mask layer places
// things with, and the six default tutorial functions the manager registers ("ShowDialog", "CloseDialog",
// "ShowUI", "CloseUI", "IsUIActive", "WaitForSeconds").
#include "guide/TutorialValue.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

class IGuideUI {
public:
    virtual ~IGuideUI() = default;
    virtual plat::Canvas* UICanvas() const = 0;
    virtual plat::Camera* UICamera() const = 0;
    virtual plat::Camera* WorldCamera() const = 0;
    virtual Result ShowDialog(const Params& parameters) = 0;
    virtual Result CloseDialog(const Params& parameters) = 0;
    virtual Result ShowUI(const Params& parameters) = 0;
    virtual Result CloseUI(const Params& parameters) = 0;
    virtual Result IsUIActive(const Params& parameters) = 0;
    virtual Result WaitForSeconds(const Params& parameters) = 0;
};

}  // namespace ore::Lintor
