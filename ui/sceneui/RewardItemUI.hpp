#pragma once
// RewardItemUI: a reward cell of the chest preview: a picture from an atlas of the default package and a
// name. New clones the cell under a parent (keeping its local placement); InitInfo sets the picture when the
// atlas has it (else keeps the one the cell was cloned with) and always sets the name.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Label.hpp"

#include <string>

#include <glm/vec3.hpp>

namespace ore {

class RewardItemUI : public plat::Component {
public:
    plat::Ref<plat::Image> _RewardImage;
    plat::Ref<plat::Label> _RewardName;
    std::string AtlasPath;
    plat::Ref<plat::Transform> initParent;

    static void DescribeFields(plat::FieldList<RewardItemUI>& f) {
        f.Field("_RewardImage", &RewardItemUI::_RewardImage)
            .Field("_RewardName", &RewardItemUI::_RewardName)
            .Field("AtlasPath", &RewardItemUI::AtlasPath);
    }

    RewardItemUI* New(plat::Transform* parent);
    void Activate() { gameObject()->SetActive(true); }
    void Activate(const glm::vec3& worldPosition);
    void InitInfo(const std::string& imageName, const std::string& text);
};

}  // namespace ore
