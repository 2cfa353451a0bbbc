/*
 * Lays out a level's cells as plain template clones under the loader's own object. Preview makes
 * one node per segment, with child nodes for scenery, blocks and grids, and fills the first two
 * from the level data. Clear destroys the children, which opens the way for another Preview.
 */
#include "world/SceneLoader.hpp"

#include <fmt/format.h>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"
#include "world/UnitTemplates.hpp"

namespace ore {

void SceneLoader::Preview() {
    bool hasChildren = false;
    // Children marked destroyed do not count, so a Preview directly after Clear is not refused.
    for (const auto& child : gameObject()->children()) hasChildren = hasChildren || !child->IsDestroyed();
    if (hasChildren) {
        plat::Log::Error("关卡已加载，请先清空场景");
        return;
    }
    if (!Current) {
        plat::Log::Error("请在挂载关卡数据后预览");
        return;
    }
    for (size_t i = 0; i < Current->Segments.size(); ++i) {
        const SegmentData& seg = Current->Segments[i];
        plat::GameObject* node = plat::GameObject::Create(fmt::format("[Segment_{}]", i), gameObject());
        node->transform()->SetLocalPosition({0.0f, 0.0f, seg.Offset()});
        plat::GameObject* templates = plat::GameObject::Create("[Templates]", node);
        plat::GameObject* blocks = plat::GameObject::Create("[Blocks]", node);
        plat::GameObject::Create("[Grids]", node);
        if (!seg.Template().empty()) {
            if (auto scenery = UnitTemplates::Load(seg.Template())) plat::Instantiate(*scenery, templates);
        }
        // Read after the node was shifted, so b.z already holds the segment's offset and the cells
        // can be placed in world space.
        const glm::vec3 b = blocks->transform()->position();
        const auto rows = seg.RuntimeData();
        for (size_t r = rows.size(); r-- > 0;) {
            const float len = static_cast<float>(rows[r].size());
            for (size_t c = rows[r].size(); c-- > 0;) {
                const std::string& text = rows[r][c];
                if (text.empty()) continue;
                // Without a comma, find returns npos and the whole text is the key: "12,3" and
                // "12" both give "12".
                const std::string key = text.substr(0, text.find(','));
                if (key == "-1" || key == "0") continue;
                auto tpl = UnitTemplates::Load(UnitTemplates::EnvironmentPath(key));
                if (!tpl) {
                    plat::Log::Error(key + "预制体在指定路径下不存在!");
                    continue;
                }
                plat::GameObject* g = plat::Instantiate(*tpl, blocks);
                // Centres the row on b.x: with five cells the factor runs from -2 at c = 0 to 2 at
                // c = 4.
                g->transform()->SetPosition(
                    {((1.0f - len) / 2.0f + static_cast<float>(c)) * seg.RowDist() + b.x, b.y,
                     seg.BlockOffset() + static_cast<float>(r) * seg.ColDist() + b.z});
            }
        }
    }
}

void SceneLoader::Clear() {
    for (const auto& child : gameObject()->children()) {
        if (!child->IsDestroyed()) plat::Object::Destroy(child.get());
    }
}

}  // namespace ore
