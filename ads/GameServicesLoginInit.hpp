#pragma once
// GameServicesLoginInit: signs the player in to the platform's game services when it starts and logs the
// outcome; nothing in the game depends on it. This platform has no game services: the sign-in answers
// "Canceled" on the next frame. Main thread only.
#include "platform/scene/Component.hpp"

namespace ore {

class GameServicesLoginInit : public plat::Component {
protected:
    void Start() override;
};

}  // namespace ore
