/*
 * Checks and sends the player's support message. Each edit of either field runs UpdateView, which
 * redraws the counter and the send button; a tap on that button repeats the checks, adds those for
 * address form and length, and starts a request. Success closes the view, while an error leaves it
 * open with the text in place for another try.
 */
#include "ui/settings/SupportView.hpp"

#include <fmt/format.h>

#include "platform/arch/EventBus.hpp"
#include "state/Messages.hpp"
#include "ui/screen/PanelKitExt.hpp"

namespace ore {

// Built once, on first use, since compiling a regex is slow. The address must end in a dot and at
// least two letters.
const std::regex& SupportView::EmailRegex() {
    static const std::regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)",
                                    std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

// Counts UTF-16 units in UTF-8 text by looking at lead bytes: a plain letter, a two-byte letter
// and a four-byte emoji take 7 bytes and give 1 + 1 + 2 = 4.
size_t SupportView::Utf16Length(const std::string& text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

void SupportView::OnInit(const plat::PanelDataPtr& data) {
    TakeRecord(data);
    OnClick(CloseBtn, [this] { OnCloseBtnClick(); });
    if (SupportBtn) OnClick(plat::Ref<plat::Button>(SupportBtn->Button()), [this] { OnSendBtnClick(); });
    for (auto* field : {InputFieldEmail.Get(), InputFieldContent.Get()}) {
        if (field)
            field->onValueChanged.AddListener(Guarded([this](const std::string&) { UpdateView(); }))
                .UnregisterWhenDestroyed(*gameObject());
    }
}

// Only the message is emptied; the address field is left alone. UpdateView is called directly, so
// the first drawing does not depend on SetText raising a change event.
void SupportView::OnOpen(const plat::PanelDataPtr&) {
    if (auto* f = InputFieldContent.Get()) f->SetText("");
    UpdateView();
}

void SupportView::ClearUIComponents() {
    request_.reset();
    InputFieldEmail = InputFieldContent = nullptr;
    Tips = nullptr;
    SupportBtn = nullptr;
    CloseBtn = nullptr;
    View::ClearUIComponents();
}

std::string SupportView::Email() const {
    return InputFieldEmail ? InputFieldEmail->text() : std::string();
}
std::string SupportView::Content() const {
    return InputFieldContent ? InputFieldContent->text() : std::string();
}

// Text over the limit turns the counter red but leaves the button active, so a tap can explain the
// problem; only an empty field disables it.
void SupportView::UpdateView() {
    const size_t length = Utf16Length(Content());
    if (auto* t = Tips.Get()) {
        t->SetText(fmt::format("{} / {}", length, kMaxLength));
        t->color = length <= kMaxLength ? plat::Color::White() : plat::Color{1, 0, 0, 1};
    }
    if (auto* b = SupportBtn.Get())
        b->ChangeState(Content().empty() || Email().empty() ? ButtonState::Disabled : ButtonState::Active);
}

void SupportView::OnSendBtnClick() {
    const std::string email = Email();
    const std::string content = Content();
    if (email.empty() || content.empty()) return;  // the button is disabled then
    if (!std::regex_match(email, EmailRegex())) {
        PanelKitExt::ShowInfoTips(
            "", "Please describe the problem in detail and enter a valid email address.", nullptr);
        return;
    }
    if (Utf16Length(content) > kMaxLength) {
        PanelKitExt::ShowInfoTips("", "Your message is too long. Please shorten it to 300 characters.",
                                  nullptr);
        return;
    }
    // Both callbacks are set before Send, so even an immediate answer finds them. Guarded silences
    // them once the view is closing, so a late answer shows no toast and closes nothing.
    request_ = FeedbackServices::NewFeedback();
    request_->Email = email;
    request_->Text = content;
    request_->OnError = Guarded([](const std::string&) {
        plat::EventBus::Send(Messages::ToastMsg{0, "Request Error: Please try again later."});
    });
    request_->OnSuccess = Guarded([this] {
        plat::EventBus::Send(
            Messages::ToastMsg{0, "Thanks for the feedback! We will contact you as soon as possible."});
        CloseSelf();
    });
    request_->Send();
}

// Asks first only when there is text to lose in either field. The confirmation is guarded too, as
// the view may be gone by the time it is answered.
void SupportView::OnCloseBtnClick() {
    if (Email().empty() && Content().empty()) {
        CloseSelf();
        return;
    }
    PanelKitExt::ShowConfirmTips("LOG OUT",
                                 "Your text will not be saved on exit. Are you sure you want to exit?",
                                 Guarded([this] { CloseSelf(); }), nullptr);
}

}  // namespace ore
