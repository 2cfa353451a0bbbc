#pragma once
// The tutorial's transient named flags. Game code sets them through the state layer's ITempStorage (the
// commands, the world); configurations read and set them as the tutorial functions "GetTempBool" and
// "SetTempBool" (a text key, and for the setter a boolean). Flags live for the process and are never saved.
#include "guide/TutorialValue.hpp"
#include "state/TutorialServices.hpp"

namespace ore::Lintor {

class ITempStorage : public ore::ITempStorage {
public:
    using ore::ITempStorage::GetTempBool;
    using ore::ITempStorage::SetTempBool;
    // (text key) -> the flag, false when never set.
    virtual Result GetTempBool(const Params& parameters) = 0;
    // (text key, boolean value) -> the value, now stored.
    virtual Result SetTempBool(const Params& parameters) = 0;
};

}  // namespace ore::Lintor
