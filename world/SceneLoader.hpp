#pragma once
// An authoring aid: lays out the starting units of a level asset under its own object for inspection — the
// environment template of every unit cell at its cell centre, each segment's scenery — without the game
// state, the saved grid or any unit logic (nothing is initialised, saved or registered). Preview refuses to
// add to a layout already there ("关卡已加载，请先清空场景") and needs a level ("请在挂载关卡数据后预览");
// Clear removes it.
#include <optional>

#include "platform/scene/Component.hpp"
#include "world/LevelData.hpp"

namespace ore {

class SceneLoader : public plat::Component {
public:
    std::optional<LevelData> Current;

    void Preview();
    // Destroys every child of the loader's object, inactive ones included.
    void Clear();
};

}  // namespace ore
