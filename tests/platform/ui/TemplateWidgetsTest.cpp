// Widgets come from documents with their serialised fields (references included) and work in the clone;
// the minimal input field and scroll view.
#include "UiFixture.hpp"

#include "platform/input/KeyCodes.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIComponents.hpp"
#include "platform/ui/UIRaycast.hpp"

using namespace plat;
using namespace plat::test;
using nlohmann::json;

namespace {
using TemplateWidgetsTest = UiTest;
}  // namespace

// The document goes through all the stages that a real dialog would: parsed into a Template,
// instantiated under the canvas, looked up by child path and then clicked. A field that is lost at
// any stage shows up in the checks on the clone.
TEST_F(TemplateWidgetsTest, ATemplateDocumentBuildsWorkingWidgets) {
    RegisterUIComponents();
    RegisterUIComponents();  // twice is harmless
    auto tpl = Template::FromDocument(json::parse(R"({
      "name": "Dialog",
      "rectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "$type": "CanvasGroup", "alpha": 0.5 } ],
      "children": [
        { "name": "Fill", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "sizeDelta": [100, 20] },
          "components": [ { "$type": "Image", "color": "#FF0000", "type": 3, "fillMethod": 0,
                            "fillAmount": 0.25, "sprite": "Atlas/Ui/bar" } ] },
        { "name": "Ok", "rectTransform": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [0, 100], "sizeDelta": [80, 40] },
          "components": [ { "$type": "Image" }, { "$type": "Button", "targetGraphic": "Ok", "interactable": true } ],
          "children": [ { "name": "Text", "components": [
             { "$type": "Label", "text": "<b>OK</b>", "fontSize": 30, "alignment": 4 } ] } ] }
      ]
    })"),
                                      "Dialog");
    GameObject* dialog = Instantiate(*tpl, canvas_->gameObject());
    auto* fill = dialog->transform()->Find("Fill")->gameObject()->GetComponent<Image>();
    // The document stores enums as plain numbers. These checks tie type 3 to Filled and fillMethod
    // 0 to Horizontal, so renumbering either enum would change the meaning of existing documents.
    EXPECT_EQ(fill->type, ImageType::Filled);
    EXPECT_EQ(fill->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_EQ(fill->spriteName, "Atlas/Ui/bar");
    EXPECT_EQ(fill->color, Color::Bytes(255, 0, 0));
    auto* ok = dialog->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    ASSERT_NE(ok, nullptr);
    // The document gives targetGraphic as the object name "Ok". In the clone it has to resolve to
    // the Image on the button's own object, which is why the pointers are compared and not just
    // checked for null.
    EXPECT_EQ(ok->targetGraphic.Get(), ok->GetComponent<Image>());
    auto* text = dialog->transform()->Find("Ok/Text")->gameObject()->GetComponent<Label>();
    // Alignment is stored as a number too: 4 in the document is MiddleCenter.
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->PlainText(), "OK");

    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    // The dialog stretches over the whole canvas, so Ok covers x 0 to 80 and y 100 to 140 on
    // screen. The point (10, 110) is inside it and clear of Fill, which ends at y 20.
    Down(10, 110);
    Up(10, 110);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TemplateWidgetsTest, InputFieldTakesFocusTypesAndEndsTheEdit) {
    Image* box = Box("Field", canvas_->gameObject(), 0, 0, 200, 40);
    auto* field = box->gameObject()->AddComponent<InputField>();
    GameObject* textObject = GameObject::CreateUI("Text", box->gameObject());
    field->textComponent = textObject->AddComponent<Label>();
    field->characterLimit = 4;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // Were this key accepted, the lists checked below would start with an extra "a".
    field->TypeKey('a');  // not focused: ignored
    // Focus comes from a press and release inside the 200 by 40 box, sent through the event system
    // and not set directly.
    Down(10, 10);
    Up(10, 10);
    ASSERT_TRUE(field->isFocused());
    // The text goes a, ab, a, ac, ac1, ac12. It then holds four characters, so the final 3 is
    // refused.
    for (int k : std::vector<int>{'a', 'b', Keys::Backspace, 'c', '1', '2', '3'}) field->TypeKey(k);
    EXPECT_EQ(field->text(), "ac12");  // the limit stops the last key
    EXPECT_EQ(field->textComponent->text, "ac12");
    field->TypeKey(Keys::Return);
    EXPECT_FALSE(field->isFocused());
    // Seven keys while focused give six changes: Backspace counts as one, but the refused key
    // raises none, and neither does Return.
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "a", "ac", "ac1", "ac12"}));
    // Return ends the edit once and passes on the final text.
    EXPECT_EQ(ends, (std::vector<std::string>{"ac12"}));
}

// The content is 300 high in a view of 100, which leaves 200 units of travel: y is -200 with the
// top showing and 0 with the bottom showing.
TEST_F(TemplateWidgetsTest, ScrollViewDragsItsContentWithinBoundsAndClipsHits) {
    Image* view = Box("View", canvas_->gameObject(), 0, 0, 100, 100);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    Image* content = Box("Content", view->gameObject(), 0, 0, 100, 300);
    content->rectTransform()->SetAnchoredPosition({0, -200});  // top of the content at the top of the view
    scroll->content = content->rectTransform();
    Image* row = Box("Row", content->gameObject(), 0, 0, 100, 50);  // the bottom row, out of view
    // The row sits at the content's bottom, so it now spans y -200 to -150 on screen and cannot be
    // hit at y 10.
    EXPECT_NE(UIRaycastAll({50, 10}).front().gameObject.Get(), row->gameObject());
    EXPECT_TRUE(UIRaycastAll({50, 150}).empty());  // below the content's rows but outside the mask

    // Vertical position 1 means the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
    Down(50, 50);
    MoveTo(50, 80);
    // The pointer rises 350 units from the press, more than the 200 available, so the content has
    // to stop at y 0.
    MoveTo(50, 400);  // far past the end: clamped
    Up(50, 400);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, 0);
    EXPECT_EQ(UIRaycastAll({50, 10}).front().gameObject.Get(), row->gameObject());
    scroll->SetNormalizedPosition({0, 0.5f});
    // Halfway between -200 and 0.
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, -100);
}
