#pragma once
// Director: the mood of the miners of the current segment. After a mine or a segment has loaded
// (NextMineLoadedMsg) every miner within radius 10 of the current segment's "[Characters]" node goes idle;
// when a level is won (NextMineMsg that is not a segment switch) they celebrate. Miners are found on
// CharacterLayer through the grid, which the scene controller hands over through UseService; without a grid
// nothing happens. Its bus registrations end with its object. Main thread only.
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "state/Messages.hpp"
#include "world/IComponentService.hpp"

namespace ore {

class IMinerUnit;
class SceneGrid;

class Director : public plat::Component, public IComponentService {
public:
    int CharacterLayer = 0;  // layer mask of the miners

    static void DescribeFields(plat::FieldList<Director>& f) {
        f.Field("CharacterLayer", &Director::CharacterLayer);
    }

    IComponentService* UseService(IComponentService* service) override;
    void OnNextMineLoadedMsg(const Messages::NextMineLoadedMsg& msg);
    void OnNextMineMsg(const Messages::NextMineMsg& msg);

protected:
    void Awake() override;

private:
    // The miners near the current segment.
    std::vector<IMinerUnit*> SegmentMiners();

    plat::Ref<SceneGrid> sceneGridService;
    plat::Registration m_NextMine;
    plat::Registration m_NextMineLoaded;
};

}  // namespace ore
