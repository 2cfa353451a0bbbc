#pragma once
// A scene component that carries a skybox material name and a settings path for the scene's lighting. Neither
// is read and it reacts to no scene load: the lighting of a loaded scene is the scene's own.
#include <string>

#include "platform/scene/Component.hpp"

namespace ore {

class ApplyLightingSettings final : public plat::Component {
public:
    std::string skyboxMaterial;
    std::string path;
};

}  // namespace ore
