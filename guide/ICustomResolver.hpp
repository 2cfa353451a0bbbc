#pragma once
// The game's own tutorial functions, registered once on the manager's function registry when it initialises.
namespace ore::Lintor {

class ICustomResolver {
public:
    virtual ~ICustomResolver() = default;
    virtual void RegisterFunctions() = 0;
};

}  // namespace ore::Lintor
