#pragma once
// ISceneUI: what every world-space widget answers: whether it is a clone made for a unit (IsInstance) and, on
// a clone, the name of the template object it was made from (Template).
#include <string>

namespace ore {

class ISceneUI {
public:
    virtual ~ISceneUI() = default;
    virtual bool IsInstance() const = 0;
    virtual void SetIsInstance(bool value) = 0;
    virtual const std::string& Template() const = 0;
    virtual void SetTemplate(std::string value) = 0;
};

}  // namespace ore
