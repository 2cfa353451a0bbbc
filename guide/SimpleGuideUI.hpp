#pragma once
// The game's UI binding of the tutorial, a component on the manager's object: the environment's UI canvas, UI
// camera and main camera, and the six default tutorial functions. "ShowDialog(id[, position[, cover]])" opens
// the guide dialog (once; later lines reuse it) and shows line `id` at "Up", "Down" or the middle, with the
// cover unless told otherwise; unknown ids show an empty line. "CloseDialog()" closes it, "IsUIActive(name)"
// asks whether a panel of that name is open; "ShowUI", "CloseUI" and "WaitForSeconds" do nothing and answer
// true. Lines are Chinese when the device's language is Chinese, English otherwise.
#include "guide/IGuideUI.hpp"
#include "platform/scene/Component.hpp"

#include <string>

namespace ore::Lintor {

class SimpleGuideUI final : public plat::Component, public IGuideUI {
public:
    static void DescribeFields(plat::FieldList<SimpleGuideUI>&) {}

    plat::Canvas* UICanvas() const override;
    plat::Camera* UICamera() const override;
    plat::Camera* WorldCamera() const override;
    Result ShowDialog(const Params& parameters) override;
    Result CloseDialog(const Params& parameters) override;
    Result ShowUI(const Params&) override { return true; }
    Result CloseUI(const Params&) override { return true; }
    Result IsUIActive(const Params& parameters) override;
    Result WaitForSeconds(const Params&) override { return true; }

    // The line of an id in a language ("zh" or anything else for English); empty for an unknown id.
    static std::string DialogLine(int32_t id, const std::string& language);
};

}  // namespace ore::Lintor
