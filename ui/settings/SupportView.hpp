#pragma once
// SupportView (Dialog, from the settings screen): a support message (the player's e-mail address and a text
// of at most 300 characters, counted in UTF-16 code units) sent to the game server as a feedback request.
// - Tips shows "{length} / 300", white up to 300 and red above; SupportBtn is Disabled while either field is
//   empty, else Active.
// - Send: an address that does not match EmailRegex (case-insensitive), or a text over 300, is explained in
// an
//   info tip and nothing is sent. Otherwise the feedback goes out (the network wait shows meanwhile); an
//   error shows the toast "Request Error: Please try again later." and keeps the form; success shows the
//   thanks toast and closes the screen.
// - Close with both fields empty closes; otherwise the confirm tip asks first ("LOG OUT").
// The content is cleared on every opening; nothing typed is kept after the screen closes. The record is
// empty.
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "state/FeedbackServices.hpp"
#include "ui/controls/StateSwitchButtons.hpp"
#include "ui/screen/View.hpp"

#include <memory>
#include <regex>
#include <string>

namespace ore {

struct SupportViewData : plat::PanelData {};

class SupportView : public View<SupportViewData> {
public:
    static constexpr const char* Name = "SupportView";
    static constexpr size_t kMaxLength = 300;

    plat::Ref<plat::InputField> InputFieldEmail, InputFieldContent;
    plat::Ref<plat::Label> Tips;
    plat::Ref<SpriteSwitchButton> SupportBtn;
    plat::Ref<plat::Button> CloseBtn;
    static void DescribeFields(plat::FieldList<SupportView>& f) {
        f.Field("InputFieldEmail", &SupportView::InputFieldEmail)
            .Field("InputFieldContent", &SupportView::InputFieldContent)
            .Field("Tips", &SupportView::Tips)
            .Field("SupportBtn", &SupportView::SupportBtn)
            .Field("CloseBtn", &SupportView::CloseBtn);
    }

    static const std::regex& EmailRegex();
    // The length of UTF-8 text in UTF-16 code units (a character outside the basic plane counts 2).
    static size_t Utf16Length(const std::string& text);

    void OnInit(const plat::PanelDataPtr& data) override;
    void OnOpen(const plat::PanelDataPtr& data) override;
    void ClearUIComponents() override;
    void UpdateView();
    void OnSendBtnClick();
    void OnCloseBtnClick();

private:
    std::string Email() const;
    std::string Content() const;
    std::unique_ptr<IFeedbackRequest> request_;
};

}  // namespace ore
