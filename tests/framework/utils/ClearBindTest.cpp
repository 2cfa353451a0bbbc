// ClearBind removes the binding markers of active objects from its own object down, at once, and says how
// many.
#include "framework/utils/ClearBind.hpp"
#include "platform/core/Log.hpp"
#include "platform/panels/UIBind.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

#include <gtest/gtest.h>

namespace ore {
namespace {

using plat::GameObject;
using plat::UIBind;

// Expected count: one marker on root, two on child and one on grandChild make 4. The marker on
// hidden is left out because its object is inactive, and the one on outside because it is not
// below root.
TEST(ClearBindTest, DestroysTheMarkersOfActiveObjectsAtAndBelowItsObjectAtOnceAndLogsTheCount) {
    plat::Engine engine;
    GameObject* outside = GameObject::Create("outside");
    outside->AddComponent<UIBind>();
    GameObject* root = GameObject::Create("root");
    root->AddComponent<UIBind>();
    // The tool sits on root, and that placement sets where the clearing starts.
    auto* tool = root->AddComponent<ClearBind>();
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<UIBind>();
    // A second marker on the same object shows that components are counted, not objects.
    child->AddComponent<UIBind>();
    GameObject* grandChild = GameObject::Create("grandChild", child);
    grandChild->AddComponent<UIBind>();
    GameObject* hidden = GameObject::Create("hidden", root);
    hidden->AddComponent<UIBind>();
    hidden->SetActive(false);

    plat::LogCapture log;
    tool->Clear();
    // Gone without waiting for the end of the frame.
    EXPECT_TRUE(root->GetComponents<UIBind>().empty());
    EXPECT_TRUE(child->GetComponents<UIBind>().empty());
    EXPECT_TRUE(grandChild->GetComponents<UIBind>().empty());
    EXPECT_EQ(hidden->GetComponentsInChildren<UIBind>(true).size(), 1u);
    EXPECT_EQ(outside->GetComponents<UIBind>().size(), 1u);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "清理了4个组件"));

    log.Clear();
    // The marker on hidden still exists, yet the second run reports 0, so inactive objects stay
    // out of the count as well. A run that finds nothing still writes its line.
    tool->Clear();
    EXPECT_TRUE(log.Contains("清理了0个组件"));
}

TEST(ClearBindTest, TheMarkerIsADocumentComponentWithoutFields) {
    const plat::ComponentType& type = UIBind::Register();
    // Addresses are compared: the name has to lead to the very object that Register returned, not
    // to an equal copy.
    EXPECT_EQ(plat::ComponentRegistry::Find("UIBind"), &type);
    EXPECT_TRUE(type.fields.empty());
}

}  // namespace
}  // namespace ore
